/*
 * Runs the start-up of a world in one fixed sequence and then stays connected to the remote
 * settings. Start-up and later updates share two steps: the availability check and the modifier
 * pass, which writes straight into the animal data. The return to the chooser is a routine spread
 * over frames; isChooserSceneLoading_ is raised before it starts and lowered when it ends, and the
 * settings connection is dropped at its start.
 */
#include "board/worlds/WorldLoader.h"

#include "board/economy/IOfflineCurrency.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/ZoomCameraToFitCommand.h"
#include "board/spawning/OfflineBundles.h"
#include "board/tutorial/ITutorialManager.h"
#include "board/worlds/IMaxUnlockLevelValidator.h"
#include "board/worlds/IPlayerStats.h"
#include "core/analytics/GlobalAnalyticsParameter.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/cloudsave/ICloudSave.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/lifecycle/IAsyncProcessor.h"
#include "core/views/AudioClips.h"
#include "platform/async/Routine.h"
#include "platform/async/Yield.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace Zoravel::Game
{

namespace
{

// The largest magnitude a decimal number holds.
constexpr double DecimalMax = 7.9228162514264337593543950335e28;

// Keeps empty parts, so that an entry's position always matches a level: "3,x,,4" gives "3", "x",
// "" and "4". The result holds at least one part, even for an empty text.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is far larger than the rest of the text, and substr
        // stops at the end, which yields the last part.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

// A decimal number of the invariant culture as a float; nothing for a text that is not one.
std::optional<float> ParseModifier(const std::string& text)
{
    const std::optional<double> value = Engine::Invariant::TryParseDouble(text);
    // Zero and negative numbers pass; infinities, NaN and magnitudes beyond the decimal range
    // count as unreadable.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > DecimalMax)
        return std::nullopt;
    return static_cast<float>(*value);
}

} // namespace

WorldLoader::WorldLoader(Kestrix::Views::AudioClips& audioClips,
                         Kestrix::Analytics::IAnalyticsProvider& analytics,
                         Tutorial::ITutorialManager& tutorial, IOfflineCurrency& offlineCurrency,
                         ISnapGrid& board, ZoomCameraToFitCommand& zoomCamera, OfflineBundles& offlineBundles,
                         Kestrix::SaveData::ISaveManager& saveManager,
                         SessionData::IPlayerSessionData& sessionData,
                         Kestrix::Util::AnimationManager& animations, IPlayerStats& playerStats,
                         Kestrix::Util::IServerSettings& serverSettings,
                         Kestrix::CloudSave::ICloudSave& cloudSave, Data::IAnimalSet& animalSet,
                         Di::SignalBus& signals, Kestrix::Util::IAsyncProcessor& processor,
                         IMaxUnlockLevelValidator& maxUnlockLevelValidator, Engine::SceneManager& scenes)
    : audioClips_(audioClips), analytics_(analytics), tutorial_(tutorial), offlineCurrency_(offlineCurrency),
      board_(board), zoomCamera_(zoomCamera), offlineBundles_(offlineBundles), saveManager_(saveManager),
      sessionData_(sessionData), animations_(animations), playerStats_(playerStats),
      serverSettings_(serverSettings), cloudSave_(cloudSave), animalSet_(animalSet), signals_(signals),
      processor_(processor), maxUnlockLevelValidator_(maxUnlockLevelValidator), scenes_(scenes)
{
}

void WorldLoader::Initialize()
{
    // Every step runs, even when the first has begun the return to the world chooser.
    LoadChooserSceneIfWorldNotAvailable();
    // The count has to be taken before Clear, which leaves none to report.
    if (const int owners = animations_.NumActiveObject(); owners > 0)
        Engine::Debug::LogWarning("Animation Count >0 after switch: " + Engine::Invariant::ToString(owners));
    animations_.Clear();
    cloudSave_.InitService();
    SetStartingWorldIfNecessary();
    // The board takes in its saved content before its theme, the offline bundles and the camera
    // fit make use of it.
    board_.LoadFromData(saveManager_.PlayerData());
    StartMusic(board_.ThemeMusic());
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    analytics_.SetGlobalParameter(Engine::EnumToString(Kestrix::Analytics::GlobalAnalyticsParameter::World),
                                  Engine::EnumToString(settings.CurrentWorld()));
    analytics_.SetGlobalParameter(Engine::EnumToString(Kestrix::Analytics::GlobalAnalyticsParameter::XPLevel),
                                  Engine::Invariant::ToString(saveManager_.PlayerData().ExperienceLevel));
    offlineCurrency_.ShowWelcomeBackIfNecessary();
    tutorial_.CheckWorld();
    // Follows the tutorial check, so the bundles are generated with the tutorial state that check
    // leaves behind.
    offlineBundles_.GenerateBundles(board_);
    zoomCamera_.Invoke(false);
    playerStats_.SendPlayerStats();
    // The availability check may already have let go of the remote settings.
    if (!isChooserSceneLoading_)
        settingsUpdated_ = serverSettings_.OnSettingsUpdated().Add(
            [this](Kestrix::Util::IServerSettings& updated) { OnSettingsUpdated(updated); });
    // The connection above brings only later updates, so the first pass over the modifiers is made
    // here.
    UpdateAnimalData();
    maxUnlockLevelValidator_.Validate(settings.CurrentWorld());
    sessionData_.GameStarted();
}

void WorldLoader::Dispose()
{
    // The callback holds a pointer to this object and must not outlive it. The availability check
    // may have disconnected it earlier.
    settingsUpdated_.Disconnect();
}

void WorldLoader::LoadChooserSceneIfWorldNotAvailable()
{
    // A return under way is not started a second time.
    if (isChooserSceneLoading_)
        return;
    const std::vector<WorldId> available = serverSettings_.GetAvailableWorlds();
    if (std::find(available.begin(), available.end(), saveManager_.Settings().CurrentWorld()) !=
        available.end())
        return;
    // Raised before the routine starts, so that the routine's own reset is the last write to the
    // flag.
    isChooserSceneLoading_ = true;
    // From here on updates no longer reach this object, and Initialize reads the flag so as not to
    // connect again.
    settingsUpdated_.Disconnect();
    processor_.StartCoroutine(LoadWorldChooserSceneAsync());
}

// Looks at the load once per frame and hides the banner after it is done. The members are used
// again after the wait, so this object has to exist until the routine ends.
Async::Routine WorldLoader::LoadWorldChooserSceneAsync()
{
    Engine::Debug::Log("Loading world chooser scene");
    std::shared_ptr<Engine::AsyncOperation> load = scenes_.LoadSceneAsync(ChooserScene);
    while (!load->isDone())
        co_await Async::NextFrame{};
    signals_.Fire(Kestrix::Util::Ads::Mediation::AdSignals::HideBanner{});
    isChooserSceneLoading_ = false;
}

void WorldLoader::SetStartingWorldIfNecessary()
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    // Fills the value in just once: a world already recorded stays, whichever world is opened
    // later.
    if (settings.StartingWorld == WorldId::None)
        settings.StartingWorld = settings.CurrentWorld();
}

void WorldLoader::StartMusic(const std::string& musicClip)
{
    if (!saveManager_.Settings().MusicOn)
        return;
    // A missing audio source leaves the world silent and does not stop the start-up.
    Engine::AudioSource* music = audioClips_.Music.Get();
    if (music == nullptr)
        return;
    music->SetClip(std::make_shared<const Engine::AudioClip>(musicClip, 120.0f));
    music->Play();
}

// Gives each animal the entry at its level minus one. With "2,1.5" and levels 1 to 10, level 1
// gets 2, level 2 gets 1.5, and the other eight get 1 and count as errors.
void WorldLoader::UpdateAnimalData()
{
    const std::vector<std::string> modifiers = SplitAtCommas(serverSettings_.AnimalEarnRateModifiers());
    int errors = 0;
    for (Data::AnimalData* animal : animalSet_.All())
    {
        const int index = animal->Level - 1;
        std::optional<float> modifier;
        if (index >= 0 && index < static_cast<int>(modifiers.size()))
            modifier = ParseModifier(modifiers[index]);
        if (!modifier)
            ++errors;
        // Written on every pass, so an entry that has become unreadable or has gone puts the
        // animal back to 1 instead of keeping its earlier modifier.
        animal->CurrencyModifier = modifier.value_or(1.0f);
    }
    // One event stands for the whole pass, however many entries failed.
    if (errors > 0)
        analytics_.LogEvent("AnimalEarnRateModifiersParseError", {});
}

void WorldLoader::OnSettingsUpdated(Kestrix::Util::IServerSettings&)
{
    LoadChooserSceneIfWorldNotAvailable();
    // Runs even when the check above has just begun the return to the chooser.
    UpdateAnimalData();
}

} // namespace Zoravel::Game
