/*
 * Gives a store animal in return for a rewarded advert. Invoke remembers the animal and the view,
 * listens for the advert's answer and fires the request. OnVideoCompleted drops the listener and,
 * for a granted answer, lets PayGift place the container, count the gift, save, hide the view and
 * show a popup. The count feeds back into both FreePurchaseAvailable and the row's offset.
 */
#include "board/store/ShopFreeItemCommand.h"

#include "board/achievements/AchievementSignals.h"
#include "board/grid/ISnapGrid.h"
#include "board/spawning/ITileSpawner.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IAbstractView.h"
#include "core/views/IViewDisplayManager.h"
#include "core/views/IconSprite.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>

namespace Kestrix::Views
{

using Util::Ads::Mediation::AdSignals;

int ShopFreeItemCommand::FreePurchaseOffsetFromMax() const
{
    const int start = s_.serverSettings.FreeItemStartingOffset();
    // A gift brings the row one level closer to the discovery level, and the cap stops the offset
    // at zero: a start of 6 gives 5 after one gift and 0 after six or more.
    return start - std::min(s_.saveManager.PlayerData().FreePurchasesThisLevel, start);
}

bool ShopFreeItemCommand::FreePurchaseAvailable() const
{
    const SaveData::IPlayerData& world = s_.saveManager.PlayerData();
    return world.MaxUnlockLevel >= s_.serverSettings.FreeItemsAvailableAtLevel() &&
           world.FreePurchasesThisLevel < s_.serverSettings.FreeItemsPerLevel();
}

void ShopFreeItemCommand::Invoke(const Zoravel::Data::AnimalData& itemData, StoreItemView&,
                                 IAbstractView& parentView)
{
    if (!FreePurchaseAvailable() || !s_.tileSpawner.CanSpawn())
        return;
    Engine::Debug::Log("ShopFreeItemCommand Invoke");
    animal_ = &itemData;
    parentView_ = &parentView;
    // The listener is in place before the request goes out, so an answer fired during the request
    // itself is still heard.
    videoCompleted_ = s_.signals.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& answer)
        {
            // An answer for another placement also arrives here; it counts as not granted and
            // still ends the wait.
            OnVideoCompleted(answer.type == Util::Ads::AdPlacementType::FreeStoreItem && answer.grantReward &&
                             answer.error == Util::Ads::Mediation::AdErrorState::None);
        });
    s_.signals.Fire(AdSignals::TryShowRewardedVideo{Util::Ads::AdPlacementType::FreeStoreItem});
}

void ShopFreeItemCommand::OnVideoCompleted(bool granted)
{
    // Any answer ends the request; the connection goes after this handler returns.
    videoCompleted_.Disconnect();
    if (granted && animal_ != nullptr)
        PayGift();
}

void ShopFreeItemCommand::PayGift()
{
    // Room was checked at the tap, but the board can fill while the advert runs, so an unopened
    // container makes way.
    if (s_.board.IsFull() && !s_.board.RemoveOneUnopened())
        s_.analytics.SendDesignEvent(Analytics::DesignEvent::FreeGiftFailed);
    s_.tileSpawner.SpawnTile(Engine::Vector3::zero(), animal_->Level - 1, true, Zoravel::Game::ContainerType::Free);
    SaveData::IPlayerData& world = s_.saveManager.PlayerData();
    ++world.FreePurchasesThisLevel;
    Engine::Debug::Log(Engine::Format("Free purchases this level: {0}", world.FreePurchasesThisLevel));
    s_.saveManager.RequestSave();
    if (parentView_ != nullptr)
        parentView_->Hide();
    IPopupDialogView& popup = s_.viewDisplayManager.NewPopupView();
    // The popup's own icon stays unless the current sprite set names one for this world.
    Engine::SpritePtr icon = popup.IconOptions().FreeBundle;
    if (const Data::SpriteSet* sprites = s_.spriteManager.CurrentSpriteSet.get())
    {
        const std::string id = sprites->GetSprite(Data::SpriteId::FreeBundle,
                                                  s_.saveManager.Settings().CurrentWorld(), "");
        if (!id.empty())
            icon = IconSprite(id);
    }
    popup.Display(s_.textProvider.GetLocalString("FREE_CRITTER"), icon, false);
    s_.signals.Fire(Achievement::AdRewardCountsSignal{Achievement::WatchAdType::FreeCritter, 1});
}

} // namespace Kestrix::Views
