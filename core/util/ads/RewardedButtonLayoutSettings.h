#pragma once

#include "core/util/ads/RewardedButtonLayout.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <map>
#include <optional>
#include <string>

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Util
{
class IExceptionHandler;
class IServerSettings;
} // namespace Kestrix::Util

namespace Kestrix::Util::Ads
{

// The remote layout of each offer's button pair, from RewardedButtonLayouts ("Type:Layout"
// entries between commas), read at start and on every settings update.
class RewardedButtonLayoutSettings final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<IServerSettings&, Analytics::IAnalyticsProvider&, IExceptionHandler&>;
    RewardedButtonLayoutSettings(IServerSettings& serverSettings, Analytics::IAnalyticsProvider& analytics,
                                 IExceptionHandler& exceptionHandler)
        : serverSettings_(serverSettings), analytics_(analytics), exceptionHandler_(exceptionHandler)
    {
    }

    void Initialize() override;
    void Dispose() override;

    // Default when nothing was parsed for the type.
    Zoravel::UI::RewardedButtonLayout GetLayout(Zoravel::UI::RewardedButtonType type) const;
    // Raised after each parse that read the whole setting.
    Engine::Sink<> OnRewardedButtonLayoutChange() { return changed_; }

    void UpdateSettings();

private:
    IServerSettings& serverSettings_;
    Analytics::IAnalyticsProvider& analytics_;
    IExceptionHandler& exceptionHandler_;
    std::optional<std::map<Zoravel::UI::RewardedButtonType, Zoravel::UI::RewardedButtonLayout>> settings_;
    Engine::Event<> changed_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Kestrix::Util::Ads
