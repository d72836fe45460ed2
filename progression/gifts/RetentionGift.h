#pragma once

#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IServerSettings;
} // namespace Kestrix::Util

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Gifts
{

class IRetentionGiftHandler;

// The one-time gift the remote settings can switch on for players past the first-run tutorial:
// a thank-you question with only a yes, which grants gems or a boost through the handler of the
// remote gift type. The check runs at start, after each remote update, when the tutorial ends
// and when the app resumes; one popup at a time. Only a grant that succeeded counts the gift as
// received, so a bad remote parameter leaves it to be offered again.
class RetentionGift final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, Kestrix::SaveData::ISaveManager&,
                            std::vector<IRetentionGiftHandler*>, Kestrix::Views::QuestionPopupView::Factory&,
                            const Data::GameData&, Kestrix::Analytics::IAnalyticsProvider&,
                            const Kestrix::Localization::ILocalizedTextProvider&,
                            Kestrix::Util::IApplicationLifecycle&, Di::SignalBus&>;

    RetentionGift(Kestrix::Util::IServerSettings& serverSettings,
                  Kestrix::SaveData::ISaveManager& saveManager, std::vector<IRetentionGiftHandler*> handlers,
                  Kestrix::Views::QuestionPopupView::Factory& popups, const Data::GameData& gameData,
                  Kestrix::Analytics::IAnalyticsProvider& analytics,
                  const Kestrix::Localization::ILocalizedTextProvider& texts,
                  Kestrix::Util::IApplicationLifecycle& lifecycle, Di::SignalBus& signals);

    void Initialize() override;
    void Dispose() override;

    void CheckRetentionGift();
    // The yes of the popup.
    void GrantGift(IRetentionGiftHandler& handler, const std::string& giftParameter);

private:
    bool PromptOpen() const;
    void PromptGrantGift();

    Kestrix::Util::IServerSettings& serverSettings_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    std::vector<IRetentionGiftHandler*> handlers_;
    Kestrix::Views::QuestionPopupView::Factory& popups_;
    const Data::GameData& gameData_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    const Kestrix::Localization::ILocalizedTextProvider& texts_;
    Kestrix::Util::IApplicationLifecycle& lifecycle_;
    Di::SignalBus& signals_;
    Engine::Ref<Kestrix::Views::QuestionPopupView> prompt_;
    Engine::ScopedConnection settingsUpdated_;
    Engine::ScopedConnection tutorialComplete_;
    Engine::ScopedConnection paused_;
};

} // namespace Zoravel::Gifts
