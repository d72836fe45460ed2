/*
 * Decides when the referral tab appears and when the referral screen opens by itself. The
 * container hands over the services before Start, which stamps the first start, connects the tab
 * button, the level-up event and the tutorial signal, and runs the checks once; level-ups and the
 * tutorial signal run them again. The screen check ends in a coroutine that waits for the screen
 * and then stores the opening time, which the next check reads as its cooldown.
 */
#include "services/referrals/ReferralTab.h"

#include "board/economy/IExperienceTracker.h"
#include "board/tutorial/TutorialComplete.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/views/tabs/Tab.h"
#include "platform/async/Yield.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/referrals/ReferralCodeView.h"

namespace Zoravel::UI::Tabs
{
namespace
{
// The first-run tutorial counts its steps 0 to 5, and 6 once done.
constexpr int TutorialDone = 6;
// Behind every other screen in the display queue.
constexpr int ForcedPriority = -1;

// Fractional hours by the wall clock: 90 minutes ago gives 1.5, and a time still ahead gives a
// negative number.
double HoursSince(const Engine::DateTime& then)
{
    return (Engine::DateTime::Now() - then).TotalHours();
}
} // namespace

void ReferralTab::Construct(Kestrix::Analytics::IAnalyticsProvider& analytics, Views::ReferralCodeView& referralView,
                            Kestrix::Util::IServerSettings& settings, Kestrix::SaveData::ISaveManager& saveManager,
                            Di::SignalBus& signals, Game::IExperienceTracker& experience)
{
    // Services holds references and so has no empty form; the optional lets the component exist
    // before it is injected.
    services_.emplace(Services{analytics, referralView, settings, saveManager, signals, experience});
}

void ReferralTab::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void ReferralTab::Start()
{
    if (!services_)
        return;
    Kestrix::SaveData::IPlayerSettings& player = services_->saveManager.Settings();
    // Kept by the next settings save.
    if (player.ReferralTabFirstShown == Engine::DateTime::MinValue())
        player.ReferralTabFirstShown = Engine::DateTime::Now();
    tab_ = GetComponent<Kestrix::Views::Tab>();
    // The tab's own button comes first, then one on this object; with neither, taps stay
    // unconnected.
    auto* button = tab_ && tab_->Button ? tab_->Button.Get() : GetComponent<Engine::UI::Button>();
    if (button != nullptr)
        click_ = button->onClick().Add([this] { Clicked(); });
    levelUp_ = services_->experience.OnLevelUp().Add([this](int) { CheckConditions(); });
    tutorialComplete_ = services_->signals.Subscribe<Tutorial::TutorialComplete>([this] { CheckConditions(); });
    // Comes last, because the checks need tab_ and measure their hours from the stamp set above.
    CheckConditions();
}

void ReferralTab::CheckConditions()
{
    CheckTab();
    CheckScreen();
}

bool ReferralTab::ProgressMade() const
{
    return services_->saveManager.PlayerData().TutorialProgress >= TutorialDone &&
           services_->experience.CurrentLevel() >= services_->settings.ReferralTabLevel();
}

void ReferralTab::CheckTab()
{
    if (!tab_)
        return;
    // Returns ahead of the time limit, so a lit dot still shows the tab after its hours have run
    // out.
    if (tab_->NotificationDot && tab_->NotificationDot->gameObject().activeSelf())
    {
        tab_->ShowTabSelf();
        return;
    }
    const Kestrix::SaveData::IPlayerSettings& player = services_->saveManager.Settings();
    if (HoursSince(player.ReferralTabFirstShown) < services_->settings.ReferralTabForceShowHours() &&
        (player.CurrentWorld() != player.StartingWorld || ProgressMade()))
        tab_->ShowTabSelf();
}

void ReferralTab::CheckScreen()
{
    if (!ProgressMade())
        return;
    const Kestrix::Util::IServerSettings& settings = services_->settings;
    const Kestrix::SaveData::IPlayerSettings& player = services_->saveManager.Settings();
    // Both limits are exclusive: with a cooldown of 24 hours, exactly 24 still holds the screen
    // back.
    if (HoursSince(player.ReferralLastForceShow) <= settings.ReferralViewForceCooldownHours() ||
        HoursSince(player.ReferralTabFirstShown) >= settings.ReferralViewForceExpiryHours() ||
        !settings.ReferralViewForceShow())
        return;
    ForceOpen().Forget();
}

Async::Task<void> ReferralTab::ForceOpen()
{
    // alive_ dies with this component, so an expired pointer tells the coroutine that its object
    // is gone. The wait condition captures copies and does not touch members.
    const std::weak_ptr<int> alive = alive_;
    Views::ReferralCodeView* referralView = &services_->referralView;
    const Async::WaitUntil ready([alive, referralView] { return alive.expired() || referralView->IsReady(); });
    co_await ready;
    // Must come before services_ is read again, since that is a member of the object that may have
    // gone.
    if (alive.expired())
        co_return;
    Views::ReferralCodeView& view = services_->referralView;
    // A screen with an error is not pushed at the player, but the opening still counts.
    if (!view.ErrorTextLabel || view.ErrorTextLabel->text().empty())
    {
        view.SetPriority(ForcedPriority);
        view.Show();
    }
    // Stamped after the wait, so the cooldown runs from the moment the screen was ready, not from
    // the check.
    services_->saveManager.Settings().ReferralLastForceShow = Engine::DateTime::Now();
    services_->saveManager.RequestSaveSettings();
}

void ReferralTab::SetTabImage(Engine::SpritePtr sprite)
{
    if (tabImage)
        tabImage->SetSprite(std::move(sprite));
}

void ReferralTab::Clicked()
{
    services_->analytics.LogEvent("ReferralTabClicked", {});
    services_->referralView.QueueForDisplay();
    onClick_.Invoke();
}

} // namespace Zoravel::UI::Tabs
