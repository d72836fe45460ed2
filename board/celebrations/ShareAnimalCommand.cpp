/*
 * Shares an animal in two stages. Invoke checks the index, sets up a card from the pool and queues
 * it; the card's controller later calls back with the path of the picture, and Share passes that
 * path to the share sheet and logs the event. Every way out of either stage raises finished_ once,
 * so a caller waiting on it is released after a failure too.
 */
#include "board/celebrations/ShareAnimalCommand.h"

#include "board/celebrations/ShareAnimController.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/AccessoryData.h"
#include "core/data/AccessoryLookup.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/Debug.h"
#include "platform/services/share/IShareSheet.h"

namespace Zoravel::Commands
{

void ShareAnimalCommand::Invoke(int animalIndex)
{
    if (animalIndex < 0 || animalIndex >= animals_.Size())
    {
        Engine::Debug::LogError("Nothing shared: the world has no animal " + std::to_string(animalIndex));
        finished_.Invoke();
        return;
    }
    const Data::AnimalData& animal = animals_.GetAnimal(animalIndex);
    Game::FancyUnlockView& view = pool_.Spawn();
    view.SetDestroyOnClose(true);
    auto* controller = dynamic_cast<Game::ShareAnimController*>(
        view.SetupUnlock(Game::FancyUnlockType::Share, "title", "desc", view.ActiveWorldColor(),
                         {{Game::ShareAnimController::Parameters::AnimalNum, animal}}));
    // The cast gives null when the view set up something other than a share controller. The view
    // was not queued yet, so it is handed back here by hand.
    if (controller == nullptr)
    {
        Engine::Debug::LogError("The share card has no share timeline");
        view.Despawn();
        finished_.Invoke();
        return;
    }
    // Hooked up before the view is queued, because a card that can show at once may be captured
    // before QueueForDisplay returns. The index is kept and the animal looked up again in Share;
    // the command must outlive the card.
    controller->onCaptured = [this, animalIndex](const std::string& picture) { Share(animalIndex, picture); };
    view.QueueForDisplay();
}

void ShareAnimalCommand::Share(int animalIndex, const std::string& picture)
{
    const Data::AnimalData& animal = animals_.GetAnimal(animalIndex);
    if (picture.empty())
    {
        Engine::Debug::LogError("Nothing shared: the picture of " + animal.AnimalName + " was not taken");
    }
    else if (shareSheet_.Share({picture, animal.AnimalName, "#tarnwick #" + animal.AnimalName}))
    {
        Kestrix::Analytics::AnalyticsParameters parameters{{"AnimalName", animal.AnimalName}};
        const Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
        // Accessories are keyed by world and animal index, so the same index in another world is a
        // different entry. With no entry, or an id the game data lacks, the event goes out with
        // the animal's name alone.
        const auto found = settings.AccessoriesActive.find(Game::AccessoryLookup{settings.CurrentWorld(), animalIndex});
        if (found != settings.AccessoriesActive.end())
            if (const Data::AccessoryData* accessory = gameData_.GetAccessoryData(found->second))
                parameters.emplace_back("Accessory", accessory->Name);
        analytics_.LogEvent("ShareAnimal", parameters);
    }
    finished_.Invoke();
}

} // namespace Zoravel::Commands
