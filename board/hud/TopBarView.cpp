/*
 * Fills the strip's labels, icons and progress from the game's services and keeps them current.
 * Injection just stores the services; Start subscribes, draws the first values from the saved
 * record and the trackers, starts the one-second timer and places the strip. From then on each
 * event or timer tick leads to one of the Update methods, OnLevelUp or SetExperience, which read
 * the services again instead of keeping copies. Start must come after Construct, because the
 * update methods use the stored services.
 */
#include "board/hud/TopBarView.h"

#include "board/economy/BoostViewSignals.h"
#include "board/economy/IActiveBoosts.h"
#include "board/economy/IBoostView.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "board/purchases/IPurchasesView.h"
#include "board/trials/UpgradeTrialSignals.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Format.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Zoravel::Views
{

namespace
{
constexpr const char* Endless = "\u221E";
constexpr int EndlessFontSize = 40;
constexpr int TimeFontSize = 16;
constexpr float BoostTimeRefreshSeconds = 1.0f;

void SetShown(const Engine::Ref<Engine::UI::Image>& image, bool shown)
{
    // An unassigned reference is skipped, so the strip works in a scene that leaves an image out.
    if (Engine::UI::Image* target = image.Get())
        target->gameObject().SetActive(shown);
}

void SetLabel(const Engine::Ref<Engine::UI::Text>& label, std::string text)
{
    if (Engine::UI::Text* target = label.Get())
        target->SetText(std::move(text));
}
} // namespace

void TopBarView::Construct(Services services)
{
    services_.emplace(std::move(services));
}

void TopBarView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void TopBarView::Start()
{
    if (!services_)
        return; // never injected: not in a scene with a container
    const Services& s = *services_;

    boostsUpdated_ = s.signals.Subscribe<UpdateActiveBoostsSignal>([this](const auto&) { UpdateBoosts(); });
    trialStarted_ = s.signals.Subscribe<Game::TrialStartedSignal>([this](const auto&) { UpdateBoosts(); });
    trialEnded_ = s.signals.Subscribe<Game::TrialEndedSignal>([this](const auto&) { UpdateBoosts(); });

    if (Engine::UI::Button* gems = GemsButton.Get())
        gemsClicked_ = gems->onClick().Add([this] { OpenGemStore(); });

    // Filled before UpdateActiveBoostIcons runs below, which can hide or show just the icons it
    // finds in this map.
    boostIcons_ = {{2, ActiveBoost2x},
                   {4, ActiveBoost4x},
                   {10, ActiveBoost10x},
                   {50, ActiveBoost50x},
                   {100, ActiveBoost100x}};

    UpdateBalance();
    UpdateCoinRate(s.currencyGranter.GetCurrencyPerSecond());
    balanceUpdated_ = s.currencyTracker.OnBalanceUpdated().Add([this] { UpdateBalance(); });
    coinRateUpdated_ =
        s.currencyGranter.OnCoinRateUpdated().Add([this](float rate) { UpdateCoinRate(rate); });

    UpdateMultiplier();
    UpdateActiveBoostIcons();

    const Kestrix::SaveData::IPlayerData& record = s.saveManager.PlayerData();
    SetExperience(record.ExperiencePoints, s.experience.GetXpForNextLevel(record.ExperienceLevel));
    // Called directly with the saved level, so a player already past the threshold gets a working
    // boost button without having to gain a level first.
    OnLevelUp(record.ExperienceLevel);
    experienceAdded_ = s.experience.OnExperiencePointsAdded().Add([this](int points, int toNext)
                                                                  { SetExperience(points, toNext); });
    levelUp_ = s.experience.OnLevelUp().Add([this](int level) { OnLevelUp(level); });

    boostTimeTimer_ = s.timers.Register(BoostTimeRefreshSeconds, [this] { UpdateBoostTimeRemaining(); },
                                        {.looped = true, .owner = &gameObject()});

    // The strip moves down by half the inset: with a base y of 25 and an inset of 44 units it
    // rests at 25 - 22 = 3.
    restPosition_ = {basePosition.x, basePosition.y - TopInset() / 2.0f};
    Place(restPosition_);
}

void TopBarView::OnDestroy()
{
    // The handlers capture this, so none may stay registered once the view is gone.
    boostsUpdated_.Disconnect();
    trialStarted_.Disconnect();
    trialEnded_.Disconnect();
    gemsClicked_.Disconnect();
    boostClicked_.Disconnect();
    balanceUpdated_.Disconnect();
    coinRateUpdated_.Disconnect();
    experienceAdded_.Disconnect();
    levelUp_.Disconnect();
    boostTimeTimer_.Cancel();
}

float TopBarView::TopInset() const
{
    const Engine::Device& device = runtime().device();
    const float inset = static_cast<float>(device.screenHeight()) - device.safeArea().height;
    float scale = 1.0f;
    // The canvas is looked for on the direct parent alone; without one the scale stays 1 and the
    // inset remains in pixels.
    if (const Engine::Transform* parent = transform().parent())
        if (const auto* canvas = parent->gameObject().GetComponent<Engine::UI::Canvas>())
            scale = canvas->scaleFactor();
    // An inset of 88 pixels at a scale of 2 gives 44 units. A scale of zero would make the
    // division meaningless, so the pixel value is returned instead.
    return scale > 0.0f ? inset / scale : inset;
}

void TopBarView::Place(Engine::Vector2 anchoredPosition)
{
    Engine::UI::RectTransform::Of(gameObject()).SetAnchoredPosition(anchoredPosition);
}

void TopBarView::LowerBannerPosition()
{
    // Measured from the rest position, not the present one, so repeated calls don't add up. With a
    // rest y of 3 and an inset of 44 the strip goes to -41.
    Place({restPosition_.x, restPosition_.y - TopInset()});
}

void TopBarView::LowerBannerPosition(float)
{
    // The height passed in plays no part; the shift is the top inset in either overload.
    LowerBannerPosition();
}

void TopBarView::RaiseBannerPosition()
{
    Place(restPosition_);
}

void TopBarView::CoinRate(float value)
{
    SetLabel(CoinRateLabel, services().numberFormatter.ToKmb(value, true, true));
}

void TopBarView::CoinBalance(float value)
{
    SetLabel(CoinBalanceLabel, services().numberFormatter.ToKmb(value, true, true));
}

void TopBarView::GemBalance(float value)
{
    // The cast drops any fraction, so 12.9 is shown as 12.
    SetLabel(GemBalanceLabel, Engine::Format("{0}", static_cast<long long>(value)));
}

void TopBarView::SetExperience(int currentXp, int xpToNextLevel)
{
    // A level that needs no points reads as full rather than dividing by zero.
    if (Engine::UI::Image* progress = ExperiencePointsProgress.Get())
        progress->SetFillAmount(
            xpToNextLevel > 0 ? static_cast<float>(currentXp) / static_cast<float>(xpToNextLevel) : 1.0f);
}

void TopBarView::SetCurrentLevel(int level)
{
    SetLabel(ExperienceLevel, Engine::Format("{0}", level));
}

Engine::Vector3 TopBarView::ExperienceLevelPosition() const
{
    const Engine::UI::Text* label = ExperienceLevel.Get();
    const Engine::Vector3 at = label != nullptr ? label->transform().position() : transform().position();
    // On a canvas drawn over the screen the label's position is in screen pixels.
    const Engine::UI::Canvas* canvas =
        label != nullptr ? label->GetComponentInParent<Engine::UI::Canvas>() : nullptr;
    // A canvas in world space, or one with an event camera, needs no conversion, and its label's
    // position is returned as it is. The same happens when there is no main camera to convert
    // with.
    if (canvas != nullptr && canvas->renderMode() != Engine::UI::RenderMode::WorldSpace &&
        canvas->eventCamera() == nullptr)
        if (const Engine::Camera* camera = Engine::Camera::main(runtime()))
        {
            const Engine::Vector3 world = camera->ScreenToWorldPoint({at.x, at.y, 0.0f});
            // The depth from the conversion is dropped, which puts the result on the plane where z
            // is 0.
            return {world.x, world.y, 0.0f};
        }
    return at;
}

void TopBarView::OpenGemStore()
{
    Kestrix::Views::IPurchasesView& purchases = services().purchases;
    // The filter is set first, so the shop is already narrowed to gems when it is queued.
    purchases.FilterGems();
    purchases.QueueForDisplay();
}

void TopBarView::OpenBoostView()
{
    services().boostView.QueueForDisplay();
}

void TopBarView::UpdateBalance()
{
    Kestrix::SaveData::ISaveManager& saveManager = services().saveManager;
    GemBalance(static_cast<float>(saveManager.Settings().GemBalance));
    CoinBalance(saveManager.PlayerData().CoinBalance);
}

void TopBarView::UpdateCoinRate(float rate)
{
    CoinRate(rate);
    // The highlight starts at the same multiplier of 2 as the badge in UpdateMultiplier, but is
    // decided just when a rate is applied.
    if (Engine::UI::Text* label = CoinRateLabel.Get())
        label->SetColor(services().activeBoosts.TotalMultiplier() >= 2 ? highlightedTextColor
                                                                       : defaultTextColor);
}

void TopBarView::UpdateMultiplier()
{
    const int multiplier = services().activeBoosts.TotalMultiplier();
    // A multiplier below 2 means there is nothing to advertise: the badge is hidden and the texts
    // keep their last values.
    if (multiplier < 2)
    {
        SetShown(DoubleImage, false);
        return;
    }
    SetShown(DoubleImage, true);
    SetLabel(MultiplierText, Engine::Format("x{0}", multiplier));
    if (Engine::UI::Text* time = MultiplierTimeText.Get())
        time->SetFontSize(time->text() == Endless ? EndlessFontSize : TimeFontSize);
}

void TopBarView::UpdateBoostTimeRemaining()
{
    const Services& s = services();
    SetLabel(MultiplierTimeText, s.numberFormatter.FormatDuration(s.activeBoosts.TimeRemaining()));
}

void TopBarView::UpdateActiveBoostIcons()
{
    // All mapped icons are hidden first, so a boost that has ended loses its icon without being
    // tracked. Those still running are shown again below.
    for (const auto& [multiplier, icon] : boostIcons_)
        SetShown(icon, false);
    Game::IActiveBoosts& boosts = services().activeBoosts;
    // This icon has two sources and is not in the map, so it is set outright in either direction.
    SetShown(ActiveBoostAd2x, boosts.AdMultiplierActive() || boosts.PermanentDoubleHeartsActive());
    // A multiplier without an icon of its own is passed over: a stacked 10 shows its icon, while a
    // 3 would show none.
    for (const Game::StackedBoost& boost : boosts.StackedMultipliers())
        if (auto icon = boostIcons_.find(boost.Multiplier); icon != boostIcons_.end())
            SetShown(icon->second, true);
}

void TopBarView::UpdateBoosts()
{
    UpdateMultiplier();
    UpdateBoostTimeRemaining();
    UpdateActiveBoostIcons();
}

void TopBarView::OnLevelUp(int level)
{
    SetCurrentLevel(level);
    // The boost screen opens from the first world that reaches the threshold on, in every world.
    int highest = 0;
    // The best level of all worlds decides, not the level passed in. With a threshold of 10 and
    // worlds at 3 and 12, the button works in both.
    for (const auto& [world, worldLevel] : services().saveManager.Settings().ExperienceLevel)
        highest = std::max(highest, worldLevel);
    // Below the threshold the button is left without a handler from this view, so a tap doesn't
    // open the boost screen from here.
    if (highest < services().gameData.CurrencyDoublerUnlockThreshold)
        return;
    if (Engine::UI::Button* button = BoostButton.Get())
    {
        // This method runs at every level gained, so the earlier handler is removed before a new
        // one is added. The button then holds one handler from this view, and a tap queues the
        // boost screen once.
        boostClicked_.Disconnect();
        boostClicked_ = button->onClick().Add([this] { OpenBoostView(); });
    }
}

} // namespace Zoravel::Views
