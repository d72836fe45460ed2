/*
 * Runs the journal's three tabs, its closing and its share button. Hook connects the controls,
 * from Start or from Show, whichever comes first; the toggles then switch the contents, while Show
 * logs the open tab and brings the browsers and the feed button up to date. A share passes through
 * ShareCurrent, DoShare, ShareFinished and DoShareEnable, with one timer before the sending and
 * another before the button returns. Without services the tabs still switch, but nothing is logged
 * or shared.
 */
#include "progression/journal/TabbedJournalView.h"

#include "board/celebrations/IShareAnimalCommand.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/feed/IFeedController.h"
#include "core/save/NotificationsData.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/util/ads/IInterstitialController.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "progression/accessories/AccessoryBrowserView.h"
#include "progression/accessories/AnimalBrowserView.h"

namespace Zoravel::Views
{

void TabbedJournalView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
}

void TabbedJournalView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void TabbedJournalView::Start()
{
    AbstractQueuedView::Start();
    Hook();
}

void TabbedJournalView::Hook()
{
    // close_ is connected last and serves as the mark that hooking is done, which relies on
    // closeButton being set.
    if (close_.Connected())
        return;
    const auto onTab = [](Engine::ScopedConnection& connection, Engine::UI::Toggle* toggle, auto show)
    {
        if (toggle != nullptr)
            connection = toggle->onValueChanged().Add(
                [show](bool on)
                {
                    // A change to off needs no action, because showing a tab already hides the
                    // other two.
                    if (on)
                        show();
                });
    };
    onTab(critters_, CrittersToggle.Get(), [this] { ShowCrittersTab(); });
    onTab(hats_, AccessoryToggle.Get(), [this] { ShowHatsTab(); });
    onTab(achievements_, AchievementToggle.Get(), [this] { ShowAchievementsTab(); });
    if (shareButton)
        share_ = shareButton->onClick().Add([this] { ShareCurrent(); });
    if (closeButton)
        close_ = closeButton->onClick().Add([this] { InsertInterstitialIfNecessaryAndHide(); });
}

void TabbedJournalView::OnDestroy()
{
    // Both timers and the share's callback hold this, so none of them may run once the object is
    // gone.
    shareTimer_.Cancel();
    enableTimer_.Cancel();
    shareFinished_.Disconnect();
}

void TabbedJournalView::Show()
{
    Hook();
    if (services_)
    {
        // Opening on the hats tab counts as seeing the new accessories, so the dot is cleared here
        // just as in ShowHatsTab.
        if (HatsContent && HatsContent->activeSelf())
        {
            services_->analytics.LogEvent("ViewTabHats", {});
            services_->notifications.SetCount(Kestrix::Data::NotificationType::NewAccessory, 0);
        }
        else if (AchivementsContent && AchivementsContent->activeSelf())
            services_->analytics.LogEvent("ViewTabAchievements", {});
        else if (CrittersContent && CrittersContent->activeSelf())
            services_->analytics.LogEvent("ViewTabCritters", {});
    }
    if (AccessoryBrowser)
        AccessoryBrowser->Refresh();
    if (AnimalBrowser)
        AnimalBrowser->RefreshList();
    if (feedButton && services_)
        feedButton->gameObject().SetActive(services_->feed.IsFetched());
    // Comes last, so that the lists and the feed button are brought up to date before the base
    // class shows the dialog.
    AbstractQueuedView::Show();
}

void TabbedJournalView::ActivateTab(Engine::GameObject* content)
{
    // Contents that are not set are skipped; if the wanted one is null, the others are all turned
    // off.
    for (Engine::GameObject* tab : {CrittersContent.Get(), HatsContent.Get(), AchivementsContent.Get()})
        if (tab != nullptr)
            tab->SetActive(tab == content);
}

void TabbedJournalView::ShowCrittersTab()
{
    if (services_)
        services_->analytics.LogEvent("ViewTabCritters", {});
    ActivateTab(CrittersContent.Get());
}

void TabbedJournalView::ShowHatsTab()
{
    if (services_)
    {
        services_->analytics.LogEvent("ViewTabHats", {});
        services_->notifications.SetCount(Kestrix::Data::NotificationType::NewAccessory, 0);
    }
    ActivateTab(HatsContent.Get());
}

void TabbedJournalView::ShowAchievementsTab()
{
    if (services_)
        services_->analytics.LogEvent("ViewTabAchievements", {});
    ActivateTab(AchivementsContent.Get());
}

void TabbedJournalView::SetAchievementToggleEnabled(bool enabled)
{
    // Hides the toggle alone; if the achievements content is open, it stays open.
    if (AchievementToggle)
        AchievementToggle->gameObject().SetActive(enabled);
}

void TabbedJournalView::SetAccessoryToggleEnabled(bool enabled)
{
    if (AccessoryToggle)
        AccessoryToggle->gameObject().SetActive(enabled);
}

void TabbedJournalView::InsertInterstitialIfNecessaryAndHide()
{
    // Hiding comes first and happens even without services, in which case the visit's flags stay
    // as they were.
    Hide();
    if (!services_)
        return;
    // The interstitial rule reads this visit's flags before they are reset.
    services_->interstitials.InsertInterstitialIfNecessary(
        Kestrix::Util::Ads::AdPlacementType::CloseJournalViewInterstitial, nullptr);
    services_->session.SetAccessoryAddedOnCurrentVisit(false);
    services_->session.SetAchievementClaimedOnCurrentVisit(false);
}

void TabbedJournalView::ShareCurrent()
{
    if (!services_)
        return;
    // Off until DoShareEnable, so that a second press cannot start another share while this one is
    // under way.
    if (shareButton)
        shareButton->SetInteractable(false);
    // Listening starts before the share is sent, so a share that finishes within Invoke is heard
    // too.
    shareFinished_ = services_->share.FinishedCallback().Add([this] { ShareFinished(); });
    shareTimer_ = services_->timers.Register(ShareDelaySeconds, [this] { DoShare(); }, {.owner = &gameObject()});
}

void TabbedJournalView::DoShare()
{
    if (services_)
        services_->share.Invoke(AnimalBrowser ? AnimalBrowser->ActiveAnimal() : 0);
}

void TabbedJournalView::ShareFinished()
{
    if (services_)
        enableTimer_ =
            services_->timers.Register(ShareEnableDelaySeconds, [this] { DoShareEnable(); }, {.owner = &gameObject()});
}

void TabbedJournalView::DoShareEnable()
{
    if (shareButton)
        shareButton->SetInteractable(true);
    // From here on a late finish is ignored, until the next ShareCurrent listens again.
    shareFinished_.Disconnect();
}

} // namespace Zoravel::Views
