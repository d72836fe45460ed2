/*
 * Turns two triggers, a newly unlocked animal and the purchase signal, into one pass over the
 * track. That pass takes progress, the pass and ownership from saved state instead of from the
 * trigger, so it can be repeated freely and catches up on anything an earlier one missed. A looped
 * timer separately keeps the tab's remaining time current. Nothing is connected until Initialize
 * runs.
 */
#include "progression/prizetrack/PrizeTrack.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/grid/ISnapGrid.h"
#include "core/data/AccessoryId.h"
#include "core/data/GameData.h"
#include "core/data/worlds/WorldData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/views/IconSprite.h"
#include "core/views/tabs/ITabManager.h"
#include "platform/di/SignalBus.h"
#include "platform/timer/TimerManager.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/prizetrack/PrizeTrackSettings.h"
#include "progression/prizetrack/PrizeTrackView.h"

namespace Zoravel::Game
{

using Kestrix::Views::TabId;

PrizeTrack::PrizeTrack(Kestrix::Views::ITabManager& tabs, Views::PrizeTrackView& view, Game::ISnapGrid& board,
                       const Data::GameData& gameData, PrizeTrackSettings& settings,
                       Kestrix::SaveData::ISaveManager& saveManager, Accessories::AccessoryInventory& inventory,
                       Di::SignalBus& signals, Commands::IShowFancyUnlockCommand& celebrations,
                       Timers::TimerManager& timers)
    : tabs_(tabs), view_(view), board_(board), gameData_(gameData), settings_(settings), saveManager_(saveManager),
      inventory_(inventory), signals_(signals), celebrations_(celebrations), timers_(timers)
{
}

void PrizeTrack::Initialize()
{
    // Checked once, before anything is registered: in another world there is no tab, no timer and
    // no subscription, so the other methods are not triggered from here.
    if (!settings_.IsEventWorld())
        return;
    tabs_.ShowTab(TabId::PartyPass);
    tabs_.AddClickHandler(TabId::PartyPass, [this] { view_.QueueForDisplay(); });
    purchased_ = signals_.Subscribe<PurchasePartyPassSignal>([this](const PurchasePartyPassSignal&) { PurchasePartyPass(); });
    timer_ = timers_.Register(TimerSeconds, [this] { UpdateTimer(); }, {.looped = true});
    newAnimal_ = board_.OnNewAnimalUnlock().Add([this](int level) { Refresh(level); });
}

void PrizeTrack::UpdateTimer()
{
    // Computed afresh from the clock instead of counted down, so late ticks add no error and a
    // changed end date shows at the next tick.
    tabs_.SetTimeRemaining(TabId::PartyPass, settings_.GetEventEndDate() - Engine::DateTime::Now());
}

void PrizeTrack::Refresh(int)
{
    const auto& steps = settings_.GetPrizeTrack();
    const bool passBought = saveManager_.PlayerData().PurchasedPartyPass;
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const Data::PrizeTrackItem& step = steps[i];
        AwardAccessory(step.Threshold, step.Free.AccessoryId);
        if (passBought)
            AwardAccessory(step.Threshold, step.Premium.AccessoryId);
        auto& settings = saveManager_.Settings();
        const Game::WorldId world = settings.CurrentWorld();
        // MaxUnlockLevel is one below the level that thresholds count in: a saved 9 reaches a
        // threshold of 10, a saved 8 does not.
        const bool reached = saveManager_.PlayerData().MaxUnlockLevel + 1 >= step.Threshold;
        // Only the last step in the list decides completion, so the list has to end with the
        // highest threshold. The contains test keeps the time of the first completion when later
        // refreshes pass here again.
        if (i + 1 == steps.size() && reached && !settings.CompletedEvents.contains(world))
        {
            settings.CompletedEvents[world] = Engine::DateTime::Now();
            saveManager_.RequestSaveSettings();
        }
    }
}

void PrizeTrack::AwardAccessory(int threshold, const std::string& id)
{
    if (id.empty())
        return;
    // A name that matches no accessory is skipped without stopping the other prizes.
    const auto accessory = Engine::EnumFromName<Data::AccessoryId>(id);
    if (!accessory)
        return;
    // The ownership test makes repeated refreshes harmless, and an accessory named in several
    // steps is granted once.
    if (saveManager_.PlayerData().MaxUnlockLevel + 1 < threshold || inventory_.Contains(*accessory))
        return;
    const Data::AccessoryData* data = gameData_.GetAccessoryData(*accessory);
    // An accessory without game data is still granted, with an empty sprite name.
    inventory_.UnlockAndAddToInventory(*accessory, data != nullptr ? data->Sprite : std::string(), 1, true);
}

void PrizeTrack::PurchasePartyPass()
{
    // The flag has to be set before Refresh, which reads it to decide on premium prizes. Saving
    // comes before the celebration and the grants; if those were cut short, the next Refresh would
    // still find the pass and grant what is missing.
    saveManager_.PlayerData().PurchasedPartyPass = true;
    saveManager_.ForceSave();
    celebrations_.Invoke("Party Pass!", "", Kestrix::Views::IconSprite(gameData_.PartyPassIcon), CelebrationPriority,
                         false);
    Refresh(0);
}

} // namespace Zoravel::Game
