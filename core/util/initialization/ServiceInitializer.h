#pragma once

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/initialization/IInitializableService.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <concepts>

namespace Kestrix::Util::Initialization
{

// Starts a service once the player settings record the privacy agreement: checked when the
// starter is made and, from its initialise hook on, on every player-settings change. A starter
// starts its service at most once; a starter of a later scene asks again, which the service
// ignores.
template <std::derived_from<IInitializableService> T>
class ServiceInitializer : public Di::IInitializable
{
public:
    using Inject = Di::Deps<SaveData::ISaveManager&, T&>;

    ServiceInitializer(SaveData::ISaveManager& saveManager, T& service)
        : saveManager_(saveManager), service_(service)
    {
        Check(saveManager_.Settings());
    }

    void Initialize() override
    {
        settingsChanged_ = saveManager_.OnPlayerSettingsChanged().Add(
            [this](SaveData::IPlayerSettings& settings) { Check(settings); });
    }

    bool Inited() const { return inited_; }

private:
    void Check(const SaveData::IPlayerSettings& settings)
    {
        if (!settings.AgreedToPrivacyPolicy || inited_)
            return;
        service_.Init();
        inited_ = true;
    }

    SaveData::ISaveManager& saveManager_;
    T& service_;
    bool inited_ = false;
    Engine::ScopedConnection settingsChanged_;
};

} // namespace Kestrix::Util::Initialization
