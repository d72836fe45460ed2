/*
 * Each item writes fields of the save manager's settings or player data. What follows the write
 * differs: a forced save, a requested save of the settings, or no save call at all.
 */
#include "devtools/debugging/items/SaveItems.h"

#include "core/data/TutorialType.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"

namespace Zoravel::Debugging
{

void DebugExpireStarterPack::Invoke()
{
    // The end is counted back from the present: invoked on the 20th, it becomes the 15th at the
    // same time of day.
    saves_.Settings().StartPackOfferEndInSeconds = Engine::DateTime::Now() - Engine::TimeSpan::FromDays(5);
    saves_.ForceSave();
}

void DebugResetHoldAds::Invoke()
{
    saves_.Settings().LastHoldAdPromptTime = Engine::DateTime::MinValue();
    saves_.RequestSaveSettings();
}

void DebugResetMTXTrial::Invoke()
{
    saves_.Settings().LastProductTrialUse = Engine::DateTime::MinValue();
    menu_.Close();
}

void DebugResetRetentionGift::Invoke()
{
    saves_.Settings().RetentionGiftsReceived = 0;
    saves_.RequestSaveSettings();
}

void DebugUnlockAllCritters::Invoke()
{
    Kestrix::SaveData::IPlayerSettings& settings = saves_.Settings();
    const Game::WorldId world = settings.CurrentWorld();
    const Data::WorldData* data = worlds_.GetData(world);
    // Animals are indexed from zero, so a world with 12 critters gives 11; a world without data
    // counts as 0 and gives -1.
    const int lastAnimal = (data != nullptr ? data->CritterCount : 0) - 1;

    settings.ExperienceLevel[world] = ExperienceLevel;
    settings.MaxUnlockLevel[world] = lastAnimal;
    settings.TutorialProgress[Tutorial::TutorialType::Boost] = FinishedBoostTutorial;

    Kestrix::SaveData::IPlayerData& player = saves_.PlayerData();
    player.ExperienceLevel = ExperienceLevel;
    player.MaxUnlockLevel = lastAnimal;
    player.TutorialProgress = FinishedTutorial;
    player.TutorialActive = false;

    // The save comes before the scene load, once both the per-world settings and the player data
    // hold the new values.
    saves_.ForceSave();
    scenes_.LoadScene(0);
}

} // namespace Zoravel::Debugging
