/*
 * Turns level-ups and newly added free platforms into celebration popups. Both events lead to a
 * spawned view that is filled in, queued and watched for its close. The close asks for an
 * interstitial, and its completion fires the signal with the platform and player level that the
 * handlers stored first. A level-up also looks up the platform's picture and pays gems when the
 * level and the balance allow it. Initialize has to run before the events can be heard, and
 * Dispose lets the listeners go, since their handlers capture this object.
 */
#include "board/economy/NewSpacePopup.h"

#include "board/celebrations/LevelUpAnimController.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/SnapPoint.h"
#include "board/tutorial/IBoostTutorial.h"
#include "core/settings/IServerSettings.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Zoravel::Game
{

NewSpacePopup::NewSpacePopup(FancyUnlockView::Pool& pool, Kestrix::Localization::ILocalizedTextProvider& texts,
                             IExperienceTracker& experience, Debugging::DebugSettings& debug, ISnapGrid& board,
                             Kestrix::Util::Ads::IInterstitialController& interstitials, ICurrencyTracker& wallet,
                             Kestrix::Util::IServerSettings& settings, Di::SignalBus& signals,
                             Tutorial::IBoostTutorial& boostTutorial)
    : pool_(pool), texts_(texts), experience_(experience), debug_(debug), board_(board),
      interstitials_(interstitials), wallet_(wallet), settings_(settings), signals_(signals),
      boostTutorial_(boostTutorial)
{
}

void NewSpacePopup::Initialize()
{
    levelUp_ = experience_.OnLevelUp().Add([this](int level) { ShowLevelUp(level); });
    freePlatform_ = experience_.OnFreePlatformAdded().Add(
        [this](int platformLevel, int playerLevel) { ShowFreePlatform(platformLevel, playerLevel); });
}

void NewSpacePopup::Dispose()
{
    levelUp_.Disconnect();
    freePlatform_.Disconnect();
    closes_.clear();
}

bool NewSpacePopup::IsPerfectSquare(int x)
{
    // The single-precision root, cut to a whole number, squared back.
    const auto root = static_cast<int>(std::sqrt(static_cast<float>(x)));
    // A root with a fraction loses it in the cut, so its square falls short: 24 gives 4 and then
    // 16, while 49 gives 7 and 49 again.
    return root * root == x;
}

bool NewSpacePopup::IsFibonacci(int n)
{
    // A whole number n is a Fibonacci number exactly when one of these two is a perfect square: 5
    // gives 129 and 121, which is 11 squared, while 4 gives 84 and 76, neither of them a square.
    // For 0 the first test already holds with 4, so the root of -4 is not taken.
    return IsPerfectSquare(5 * n * n + 4) || IsPerfectSquare(5 * n * n - 4);
}

int NewSpacePopup::GemRewardForLevel(int level) const
{
    const int amount = settings_.LevelUpGemRewardAmount();
    int gems = 0;
    // Tested first, so the tutorial's larger sum wins over the two rules below.
    if (level == Tutorial::IBoostTutorial::ActivationLevel && boostTutorial_.ShouldShowTutorial())
    {
        // Enough for the boost the tutorial then buys.
        gems = amount + 2;
    }
    else if (level <= 5 && IsFibonacci(level))
    {
        // Of the levels 1 to 5 this covers all but 4, which falls through to the interval.
        gems = amount;
    }
    else
    {
        // An interval of 1 or -1 pays on each level that gets here and 0 on none; the zero test
        // stands before the remainder, which would otherwise divide by zero. With 5, level 10 pays
        // and level 11 does not.
        const int interval = settings_.LevelUpGemInterval();
        if (interval == -1 || interval == 1)
            gems = amount;
        else if (interval != 0 && level % interval == 0)
            gems = amount;
    }
    // At the ceiling or above it nothing is paid, whichever rule chose the sum.
    if (wallet_.GemBalance() >= settings_.FreeGemBalanceCeiling())
        return 0;
    return gems;
}

Engine::SpritePtr NewSpacePopup::FindNewSpaceIcon(int level) const
{
    for (const Engine::Ref<Engine::GameObject>& slot : board_.SnapPositions())
    {
        if (!slot)
            continue;
        const SnapPoint* point = slot->GetComponent<SnapPoint>();
        // The first slot with this level settles the result; later slots are not looked at, even
        // if it has no picture.
        if (point == nullptr || point->ActivateAtLevel != level)
            continue;
        // The child named icon is preferred; without it, or without a renderer on it, a renderer
        // found through the slot itself serves.
        if (Engine::Transform* icon = slot->transform().Find("icon"))
            if (const auto* renderer = icon->gameObject().GetComponent<Engine::SpriteRenderer>())
                return renderer->sprite();
        if (const auto* renderer = slot->GetComponentInChildren<Engine::SpriteRenderer>(true))
            return renderer->sprite();
        return nullptr;
    }
    return nullptr;
}

void NewSpacePopup::ShowLevelUp(int xpLevel)
{
    // Stored before the debug exit, so the fields follow the level even when no popup is shown.
    // That exit also skips the gems and the signal.
    UnlockedPlatform = xpLevel;
    PlayerLevel = xpLevel;
    if (debug_.NoFancyUnlocks)
        return;
    FancyUnlockView& view = pool_.Spawn();
    const std::string description = texts_.GetLocalString("MORE_SPACE_UNLOCKED");
    Engine::SpritePtr icon = FindNewSpaceIcon(xpLevel);
    // A platform an advert already opened is no news.
    if (experience_.ExtendedLevel() >= xpLevel)
        icon = nullptr;
    const FancyUnlockType type = icon ? FancyUnlockType::LevelUpWithUnlock : FancyUnlockType::LevelUpNoUnlock;
    // Worked out once, before the payment: the sum depends on the gem balance, so asking again
    // afterwards could give 0 and the view would no longer show what was paid.
    const int gems = GemRewardForLevel(xpLevel);
    FancyUnlockView::Parameters parameters{
        {LevelUpAnimController::Parameters::GemAward, gems},
        {LevelUpAnimController::Parameters::NewLevel, xpLevel},
        {LevelUpAnimController::Parameters::PrevLevel, xpLevel - 1},
    };
    if (gems > 0)
        wallet_.RewardGems(gems, GemRewardReason::LevelUp);
    view.SetDestroyOnClose(true);
    // Several celebrations can wait at once, so each close keeps its own connection; those already
    // ended are dropped here to keep the list from growing with every popup.
    std::erase_if(closes_, [](const Engine::ScopedConnection& c) { return !c.Connected(); });
    closes_.emplace_back(view.HideAction().Add([this] { OnClose(); }));
    const std::string title = texts_.GetLocalString("LEVEL_UP");
    if (icon)
        view.SetupUnlock(type, title, description, std::move(icon), view.ActiveWorldColor(), std::move(parameters));
    else
        view.SetupUnlock(type, title, description, view.ActiveWorldColor(), std::move(parameters));
    view.QueueForDisplay();
}

void NewSpacePopup::ShowFreePlatform(int platformLevel, int playerLevel)
{
    // Here the two numbers may differ: the platform that was opened and the level the player has.
    UnlockedPlatform = platformLevel;
    PlayerLevel = playerLevel;
    if (debug_.NoFancyUnlocks)
        return;
    FancyUnlockView& view = pool_.Spawn();
    view.SetDestroyOnClose(true);
    std::erase_if(closes_, [](const Engine::ScopedConnection& c) { return !c.Connected(); });
    closes_.emplace_back(view.HideAction().Add([this] { OnClose(); }));
    const std::string title = texts_.GetLocalString("FREE_PLATFORM");
    const std::string description = texts_.GetLocalString("MORE_SPACE_UNLOCKED");
    if (Engine::SpritePtr icon = FindNewSpaceIcon(platformLevel))
        view.SetupUnlock(FancyUnlockType::BuyItem, title, description, std::move(icon), view.ActiveWorldColor());
    else
        view.SetupUnlock(FancyUnlockType::BuyItem, title, description, view.ActiveWorldColor());
    view.QueueForDisplay();
}

void NewSpacePopup::OnClose()
{
    // The signal is left to the callback, so its listeners hear of the close only after the
    // interstitial step is done.
    interstitials_.InsertInterstitialIfNecessary(Kestrix::Util::Ads::AdPlacementType::LevelUpInterstitial,
                                                 [this] { OnInterstitialComplete(); });
}

void NewSpacePopup::OnInterstitialComplete()
{
    signals_.Fire(Signal{UnlockedPlatform, PlayerLevel});
}

} // namespace Zoravel::Game
