/*
 * Turns a tapped gift or special delivery into an animal and sells further levels through one of
 * three dialogs. HandleClick draws the level and keeps the dialog, the tile and the offered number
 * of levels in view_, upgradedTile_ and numUpgrades_. The dialog events wired in the constructor
 * work from that state later. An advert grant and a gem payment meet in OnAdRewarded, which
 * applies the stored offer, works out the next one and saves. GetNumUpgrades may draw afresh, so
 * the stored number has to be the one the dialog shows.
 */
#include "progression/gifts/GiftClickHandler.h"

#include "board/achievements/AchievementSignals.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/gifts/IGiftStrategy.h"
#include "board/gifts/IGiftStrategySelector.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/AnimalXpAwards.h"
#include "board/grid/ISnapGrid.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/worlds/AnimalData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/record/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/AudioClips.h"
#include "core/views/IconSprite.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IRandomSource.h"
#include "progression/achievements/AchievementState.h"
#include "progression/gifts/IGiftTypeGenerator.h"
#include "progression/gifts/ISurpriseBoxView.h"

namespace Zoravel::Gifts
{

namespace
{
using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;
using Kestrix::Util::Ads::Mediation::AdSignals;

constexpr int CelebrationPriority = 1;
// The chance that the first, enhanced upgrade ends one level above the cap.
constexpr float EnhancedBonusDraw = 0.5f;
} // namespace

// view_ starts at the old dialog, so a button event that comes before the first gift tap still has
// a dialog to act on. The services are held as references and must outlive the handler.
GiftClickHandler::GiftClickHandler(
    Views::ISurpriseBoxView& oldView, Views::ISurpriseBoxView& newView, Views::ISurpriseBoxView& new2View,
    Commands::IShowFancyUnlockCommand& celebrations, Game::ISnapGrid& board, IGiftTypeGenerator& generator,
    Kestrix::Analytics::IAnalyticsProvider& analytics, Game::AnimalXpAwards& xpAwards,
    const Kestrix::Localization::ILocalizedTextProvider& texts, Game::ICurrencyTracker& wallet,
    Kestrix::Util::IServerSettings& serverSettings, Kestrix::Views::IPurchasesView& gemStore,
    Kestrix::SaveData::ISaveManager& saveManager, Di::SignalBus& signals,
    Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::AchievementState>& achievements,
    IGiftStrategySelector& strategies, Kestrix::Views::AudioClips& audioClips, Engine::IRandomSource& random)
    : s_{oldView,     newView,  new2View,     celebrations, board,          generator,
         analytics,   xpAwards, texts,        wallet,       serverSettings, gemStore,
         saveManager, signals,  achievements, strategies,   audioClips,     random},
      view_(&oldView)
{
    // Three dialogs times three events fill the nine slots of viewEvents_ exactly, so the array
    // has to grow with another dialog or event. The dialogs are all wired up front because the
    // remote setting may pick a different one at the next gift.
    std::size_t next = 0;
    for (Views::ISurpriseBoxView* view : {&s_.oldView, &s_.newView, &s_.new2View})
    {
        viewEvents_[next++] = view->OnUpgradeButtonPressed().Add([this](Game::AnimalTile& tile)
                                                                 { OnUpgradeButtonPressed(tile); });
        viewEvents_[next++] = view->OnGemUpgradeButtonPressed().Add([this](Game::AnimalTile& tile)
                                                                    { OnGemUpgradeButtonPressed(tile); });
        viewEvents_[next++] =
            view->OnCloseButtonPressed().Add([this](Game::AnimalTile& tile) { OnViewClosed(tile); });
    }
}

// The connected lambdas capture this, so they must be cut before the handler goes away. Afterwards
// a press or a close in a dialog changes nothing here.
void GiftClickHandler::Dispose()
{
    for (Engine::ScopedConnection& connection : viewEvents_)
        connection.Disconnect();
    // An advert may still be running; its late answer is dropped too.
    videoCompleted_.Disconnect();
}

Views::ISurpriseBoxView& GiftClickHandler::ChooseView()
{
    // Asked at each tap, so a changed setting takes effect with the next gift, while a dialog
    // already open stays the one in view_.
    switch (s_.serverSettings.ShowGiftUpgrade())
    {
    case 1:
        return s_.newView;
    case 2:
        return s_.new2View;
    default:
        return s_.oldView;
    }
}

void GiftClickHandler::HandleClick(Game::AnimalTile& tile)
{
    // Read before ActivateAnimal, because the opened tile no longer reports itself as a gift and
    // the analytics event below still needs to know what it was.
    const Game::ContainerType type = tile.GetContainerType();
    if (type != Game::ContainerType::Gift && type != Game::ContainerType::SpecialDelivery)
        return;
    view_ = &ChooseView();
    upgradedTile_ = tile;

    // The draw stops one below the cap to leave room for an upgrade: lowest 1 and cap 7 ask for 1
    // to 6. The answer isn't clamped, so a level at or above the cap is dealt with further down.
    IGiftStrategy& strategy = s_.strategies.Select();
    const int level =
        s_.generator.Generate(type, strategy.LowestPossible(), strategy.GetMaxUpgradeType(type) - 1);
    // Must come before GetNumUpgrades, which reads the new level from the tile.
    tile.ActivateAnimal(level, true);
    numUpgrades_ = GetNumUpgrades(tile);
    const int cap = Cap(tile);
    Engine::Debug::Log(Engine::Format("TileType: {0}", level));
    Engine::Debug::Log(Engine::Format("MaxUpgradeLevel: {0}", cap));

    s_.analytics.SendDesignEvent(type == Game::ContainerType::Gift
                                     ? Kestrix::Analytics::DesignEvent::OpenedGiftBasket
                                     : Kestrix::Analytics::DesignEvent::OpenedSpecialDelivery,
                                 static_cast<std::int32_t>(level));
    // A missing clip only costs the sound; the gift opens all the same.
    if (Engine::AudioSource* reward = s_.audioClips.reward.Get())
        reward->PlayOneShot(reward->clip());

    // No dialog opens on this path, so no close event will follow and the experience has to be
    // given here.
    if (BestBasketsActive())
    {
        ShowBestBasketsCelebration(tile);
        s_.xpAwards.AwardBundleOpenedXp(tile);
        s_.board.SaveSlots();
    }
    else
    {
        view_->UpdateView(tile, numUpgrades_);
        view_->QueueForDisplay();
        s_.board.SaveSlots();
        // At or above, not just equal: a draw of 8 with a cap of 7 must lose the upgrade offer as
        // well.
        if (tile.Type() >= cap)
            view_->HideUpgrade();
    }
    tile.UpdateAccessory();
}

// The result can differ from call to call for the same tile, so callers store it and show and
// apply that one value.
int GiftClickHandler::GetNumUpgrades(const Game::AnimalTile& tile)
{
    const int level = tile.Type();
    const int cap = Cap(tile);
    // Summed over the kinds of advert, so a single paid advert for another feature already ends
    // the enhanced offer.
    int paidAdverts = 0;
    for (const auto& [kind, count] : s_.achievements.Data().AdRewardCounts)
        paidAdverts += count;
    if (s_.serverSettings.EnhancedGiftUpgrade() && paidAdverts == 0)
    {
        Engine::Debug::Log("EnhancedGiftUpgrade");
        // With cap 7 and level 5, a draw of 0.49 gives 2 levels and a draw of 0.5 gives 3, which
        // ends at 8.
        return cap - level + (s_.random.Range(0.0f, 1.0f) >= EnhancedBonusDraw ? 1 : 0);
    }
    Engine::Debug::Log("NormalGiftUpgrade");
    // The lower bound is one above the present level, and the starting container type is used
    // because the tile is already an animal. Level 3 with a drawn target of 5 gives 2.
    const int target = s_.generator.Generate(tile.GetStartingContainerType(), level + 1);
    const int count = target - level;
    Engine::Debug::Log(
        Engine::Format("Num upgrades = {0} currentLevel = {1} upgradedLevel = {2}", count, level, target));
    return count;
}

void GiftClickHandler::OnUpgradeButtonPressed(Game::AnimalTile& tile)
{
    // The advert's answer carries no tile, so the one to raise is remembered here for
    // OnAdRewarded.
    upgradedTile_ = tile;
    // Subscribed before asking: an ad-pass holder's granted answer comes within the request.
    videoCompleted_ = s_.signals.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& answer)
        {
            // An answer for another placement counts as a refusal, and because the first answer
            // ends the subscription, a later grant for the gift is then ignored.
            OnVideoCompleted(answer.type == AdPlacementType::GiftUpgrade &&
                             answer.error == AdErrorState::None && answer.grantReward);
        });
    s_.signals.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::GiftUpgrade});
}

void GiftClickHandler::OnVideoCompleted(bool granted)
{
    Engine::Debug::Log("OnvideoCompleted gift");
    // The first answer ends the request: a watched advert's second answer, when it closes, pays
    // nothing more.
    videoCompleted_.Disconnect();
    // A refusal leaves the tile and the stored offer as they were, so the same upgrade can be
    // tried again.
    if (granted)
        OnAdRewarded();
    else
        view_->SetUpgradeButtonEnabled(true);
}

void GiftClickHandler::OnGemUpgradeButtonPressed(Game::AnimalTile& tile)
{
    const int cost = s_.serverSettings.GemCostGiftUpgrade();
    // A balance equal to the price is enough. One gem short opens the gem shop instead, with
    // nothing charged and the gift unchanged.
    if (s_.wallet.GemBalance() < cost)
    {
        s_.gemStore.FilterGems();
        s_.gemStore.QueueForDisplay();
        return;
    }
    // Spending is a reward with a negative amount: a price of 2 is booked as -2.
    s_.wallet.RewardGems(-static_cast<std::int64_t>(cost), Game::GemRewardReason::GiftUpgrade);
    upgradedTile_ = tile;
    OnAdRewarded();
}

void GiftClickHandler::OnAdRewarded()
{
    Engine::Debug::Log("Gift: OnAdRewarded");
    Game::AnimalTile* tile = upgradedTile_.Get();
    // Without a tile there is no level, save, celebration or signal; the dialog just gets its
    // button back.
    if (tile == nullptr)
    {
        view_->SetUpgradeButtonEnabled(true);
        return;
    }
    // Applies the number the dialog has shown, not a new draw: level 3 with an offer of 2 ends at
    // 5.
    for (int i = 0; i < numUpgrades_; ++i)
        tile->LevelUp(true);
    // Follows the loop because the next offer is measured from the raised level.
    numUpgrades_ = GetNumUpgrades(*tile);
    view_->UpdateView(*tile, numUpgrades_);
    const int cap = Cap(*tile);
    Engine::Debug::Log(Engine::Format("Current upgrade: {0}, Cap: {1}", tile->Type(), cap));
    view_->SetUpgradeButtonEnabled(true);
    if (tile->Type() >= cap)
        view_->HideUpgrade();
    s_.board.SaveSlots();
    const Data::AnimalData& animal = tile->Data();
    s_.celebrations.Invoke(animal.AnimalName, "", Kestrix::Views::IconSprite(animal.Sprite),
                           CelebrationPriority, false);
    // Gem upgrades pass through here as well and are reported in the same way as a watched advert.
    s_.signals.Fire(
        Kestrix::Achievement::AdRewardCountsSignal{Kestrix::Achievement::WatchAdType::UpgradeGiftBasket, 1});
}

// The tile is read at closing time, so the award follows the level reached after any upgrades. The
// remote setting swaps the bundle award for a merge award, with the tile standing for both
// partners.
void GiftClickHandler::OnViewClosed(Game::AnimalTile& tile)
{
    Engine::Debug::Log(Engine::Format("OnViewClosed {0}", tile.Data().AnimalName));
    if (s_.serverSettings.LessXPGrantingForStoreGift())
        s_.xpAwards.AwardMergeXp(tile, tile);
    else
        s_.xpAwards.AwardBundleOpenedXp(tile);
}

// Uses the starting container type, since an opened tile no longer holds a gift type. The strategy
// is selected anew at each call, so the cap follows the current rules.
int GiftClickHandler::Cap(const Game::AnimalTile& tile)
{
    return s_.strategies.Select().GetMaxUpgradeType(tile.GetStartingContainerType());
}

bool GiftClickHandler::BestBasketsActive() const
{
    const auto& settings = s_.saveManager.Settings();
    // Owning the upgrade isn't enough; its switch must be on too, otherwise the normal dialog
    // opens.
    return settings.IsProductActive(Kestrix::Data::PurchaseData::Id::BestBaskets) &&
           settings.BestBasketsEnabled;
}

// Here the animal's name is the description and the fixed text the title, whereas an upgrade
// celebration puts the name in the title.
void GiftClickHandler::ShowBestBasketsCelebration(const Game::AnimalTile& tile)
{
    const Data::AnimalData& animal = tile.Data();
    // The celebration command's plain buy-item celebration, in the world's colour, gone on close.
    s_.celebrations.Invoke(s_.texts.GetLocalString("BEST_BASKETS_MAX_LEVEL"), animal.AnimalName,
                           Kestrix::Views::IconSprite(animal.Sprite), CelebrationPriority, true);
}

} // namespace Zoravel::Gifts
