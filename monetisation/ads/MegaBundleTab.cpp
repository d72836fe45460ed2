/*
 * Connects the tab to its button, to level-ups and to the end of the tutorial, and lets one shared
 * check decide when it appears. Construct must supply the services before Start: without them
 * Start connects nothing, and the handlers use them unchecked.
 */
#include "monetisation/ads/MegaBundleTab.h"

#include "board/economy/IExperienceTracker.h"
#include "board/tutorial/TutorialComplete.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/views/tabs/Tab.h"
#include "monetisation/ads/MegaBundleView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Zoravel::UI
{

namespace
{
// The first-run tutorial counts its steps 0 to 5, and 6 once done.
constexpr int LastTutorialStep = 5;
} // namespace

void MegaBundleTab::Construct(Services services)
{
    services_.emplace(services);
}

void MegaBundleTab::Start()
{
    if (!services_)
        return;
    tab_ = GetComponent<Kestrix::Views::Tab>();
    // The button named by the Tab wins over one on this object. With neither, the tab can still
    // appear but takes no taps.
    auto* button = tab_ && tab_->Button ? tab_->Button.Get() : GetComponent<Engine::UI::Button>();
    if (button != nullptr)
        click_ = button->onClick().Add([this] { Clicked(); });
    levelUp_ = services_->experience.OnLevelUp().Add([this](int) { Check(); });
    tutorialComplete_ = services_->signals.Subscribe<Tutorial::TutorialComplete>([this] { Check(); });
    // Conditions already met before Start may raise no further event, so the state is checked once
    // here.
    Check();
}

void MegaBundleTab::Check()
{
    const Services& s = *services_;
    // Progress 5 is still the last step and fails, while 6 passes. A level equal to the server's
    // level is enough.
    if (tab_ && s.serverSettings.MegaBundleDropEnabled() &&
        s.saveManager.PlayerData().TutorialProgress > LastTutorialStep &&
        s.experience.CurrentLevel() >= s.serverSettings.MegaBundleDropLevel())
        tab_->ShowTabSelf();
}

void MegaBundleTab::SetTabImage(Engine::SpritePtr sprite)
{
    if (tabImage)
        tabImage->SetSprite(std::move(sprite));
}

void MegaBundleTab::Clicked()
{
    services_->analytics.LogEvent("MegaBundleTabClicked", {});
    services_->dialog.Show();
    onClick_.Invoke();
}

} // namespace Zoravel::UI
