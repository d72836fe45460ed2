#pragma once

#include "core/data/WorldId.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <string>

namespace Async
{
class Routine;
}
namespace Di
{
class SignalBus;
}
namespace Engine
{
class SceneManager;
}
namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}
namespace Kestrix::CloudSave
{
class ICloudSave;
}
namespace Kestrix::SaveData
{
class ISaveManager;
}
namespace Kestrix::Util
{
class AnimationManager;
class IAsyncProcessor;
class IServerSettings;
} // namespace Kestrix::Util
namespace Kestrix::Views
{
class AudioClips;
}
namespace Zoravel::Data
{
class IAnimalSet;
}
namespace Zoravel::SessionData
{
class IPlayerSessionData;
}
namespace Zoravel::Tutorial
{
class ITutorialManager;
}

namespace Zoravel::Game
{

class IMaxUnlockLevelValidator;
class IPlayerStats;
class ISnapGrid;
class OfflineBundles;
class IOfflineCurrency;
class ZoomCameraToFitCommand;

// Starts the world scene once its container is built: sends the player back to the world
// chooser when the remote settings no longer offer the current world, builds the board from the
// saved slots, starts the world's music and analytics context, runs the start-of-play checks in
// a fixed order and applies the per-level earn-rate modifiers. While the scene lives it repeats
// the availability check and the modifiers on every update of the remote settings.
class WorldLoader final : public Di::IInitializable, public Di::IDisposable
{
public:
    using WorldId = Game::WorldId;

    static constexpr const char* ChooserScene = "Scenes/WorldChooser";

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject =
        Di::Deps<Kestrix::Views::AudioClips&, Kestrix::Analytics::IAnalyticsProvider&,
                 Tutorial::ITutorialManager&, IOfflineCurrency&, ISnapGrid&, ZoomCameraToFitCommand&,
                 OfflineBundles&, Kestrix::SaveData::ISaveManager&, SessionData::IPlayerSessionData&,
                 Kestrix::Util::AnimationManager&, IPlayerStats&, Kestrix::Util::IServerSettings&,
                 Kestrix::CloudSave::ICloudSave&, Data::IAnimalSet&, Di::SignalBus&,
                 Kestrix::Util::IAsyncProcessor&, IMaxUnlockLevelValidator&, Engine::SceneManager&>;

    WorldLoader(Kestrix::Views::AudioClips& audioClips, Kestrix::Analytics::IAnalyticsProvider& analytics,
                Tutorial::ITutorialManager& tutorial, IOfflineCurrency& offlineCurrency, ISnapGrid& board,
                ZoomCameraToFitCommand& zoomCamera, OfflineBundles& offlineBundles,
                Kestrix::SaveData::ISaveManager& saveManager, SessionData::IPlayerSessionData& sessionData,
                Kestrix::Util::AnimationManager& animations, IPlayerStats& playerStats,
                Kestrix::Util::IServerSettings& serverSettings, Kestrix::CloudSave::ICloudSave& cloudSave,
                Data::IAnimalSet& animalSet, Di::SignalBus& signals,
                Kestrix::Util::IAsyncProcessor& processor, IMaxUnlockLevelValidator& maxUnlockLevelValidator,
                Engine::SceneManager& scenes);

    // The start-up steps, once.
    void Initialize() override;
    // Stops listening to the remote settings.
    void Dispose() override;

    bool isChooserSceneLoading() const { return isChooserSceneLoading_; }

private:
    void LoadChooserSceneIfWorldNotAvailable();
    void SetStartingWorldIfNecessary();
    void StartMusic(const std::string& musicClip);
    void UpdateAnimalData();
    void OnSettingsUpdated(Kestrix::Util::IServerSettings& settings);
    Async::Routine LoadWorldChooserSceneAsync();

    Kestrix::Views::AudioClips& audioClips_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Tutorial::ITutorialManager& tutorial_;
    IOfflineCurrency& offlineCurrency_;
    ISnapGrid& board_;
    ZoomCameraToFitCommand& zoomCamera_;
    OfflineBundles& offlineBundles_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    SessionData::IPlayerSessionData& sessionData_;
    Kestrix::Util::AnimationManager& animations_;
    IPlayerStats& playerStats_;
    Kestrix::Util::IServerSettings& serverSettings_;
    Kestrix::CloudSave::ICloudSave& cloudSave_;
    Data::IAnimalSet& animalSet_;
    Di::SignalBus& signals_;
    Kestrix::Util::IAsyncProcessor& processor_;
    IMaxUnlockLevelValidator& maxUnlockLevelValidator_;
    Engine::SceneManager& scenes_;

    bool isChooserSceneLoading_ = false;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::Game
