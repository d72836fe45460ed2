/*
 * Joins the display queue's base class, the journal interface and container injection in one scene
 * component. The scene fills the public Refs, while the container hands over the services through
 * Construct, so code that uses both has to wait for both. Changing tabs, sharing and closing are
 * separate entry points. The two timers and six connections are held as members, which ties their
 * handles to the life of the view.
 */
#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/timer/Timer.h"
#include "progression/journal/ITabbedJournalView.h"

#include <optional>

namespace Engine
{
// Forward declarations are enough here because the header names these types only as pointers,
// references or Ref targets. Code that calls into them needs the full headers.
class GameObject;
namespace UI
{
class Button;
class Toggle;
} // namespace UI
} // namespace Engine

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Kestrix::Util::Ads
{
class IInterstitialController;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Commands
{
class IShareAnimalCommand;
}

namespace Zoravel::Game
{
class IFeedController;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Zoravel::Views
{

class AccessoryBrowserView;
class AnimalBrowserView;

// The world's journal: three tabs (the animals, their hats and the achievements), a share button
// for the animal in view and a button to the news feed. Closing it may show an interstitial,
// whose rule reads what happened during this visit before the visit's flags are reset.
class TabbedJournalView final : public Kestrix::Views::AbstractQueuedView,
                                public ITabbedJournalView,
                                public Di::IInjectable
{
public:
    static constexpr float ShareDelaySeconds = 0.1f;
    static constexpr float ShareEnableDelaySeconds = 1.0f;

    // Holds references, so it has to be filled completely when it is created and cannot be
    // assigned afterwards. The last seven types of InjectConstruct follow the order of the
    // references below view; a new service needs a place in both.
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Kestrix::Data::NotificationsData& notifications;
        Commands::IShareAnimalCommand& share;
        Kestrix::Util::Ads::IInterstitialController& interstitials;
        SessionData::IPlayerSessionData& session;
        Game::IFeedController& feed;
        Timers::TimerManager& timers;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&, Kestrix::Views::IViewDisplayManager&,
                 Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Data::NotificationsData&, Commands::IShareAnimalCommand&,
                 Kestrix::Util::Ads::IInterstitialController&, SessionData::IPlayerSessionData&, Game::IFeedController&,
                 Timers::TimerManager&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<AnimalBrowserView> AnimalBrowser;
    Engine::Ref<AccessoryBrowserView> AccessoryBrowser;
    Engine::Ref<Engine::UI::Toggle> CrittersToggle;
    Engine::Ref<Engine::UI::Toggle> AccessoryToggle;
    Engine::Ref<Engine::UI::Toggle> AchievementToggle;
    Engine::Ref<Engine::GameObject> CrittersContent;
    Engine::Ref<Engine::GameObject> HatsContent;
    Engine::Ref<Engine::GameObject> AchivementsContent;
    Engine::Ref<Engine::UI::Button> shareButton;
    Engine::Ref<Engine::UI::Button> feedButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    // Called by the display queue.
    void Show() override;
    // The qualified call picks the base class version. Without the qualifier this override would
    // call itself without end. The three forwarders below work the same way.
    void QueueForDisplay() override { AbstractQueuedView::QueueForDisplay(); }
    bool DestroyOnClose() const override { return AbstractQueuedView::DestroyOnClose(); }
    void SetDestroyOnClose(bool destroyOnClose) override { AbstractQueuedView::SetDestroyOnClose(destroyOnClose); }
    void Destroy() override { AbstractQueuedView::Destroy(); }

    void ShowCrittersTab();
    void ShowHatsTab();
    void ShowAchievementsTab();
    void SetAchievementToggleEnabled(bool enabled) override;
    void SetAccessoryToggleEnabled(bool enabled);
    void InsertInterstitialIfNecessaryAndHide();
    void ShareCurrent();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Only declared here, since resolving the services needs their complete types.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void Hook();
    // Takes a raw pointer although the content fields are Refs, so a field the scene left unset
    // can arrive as null.
    void ActivateTab(Engine::GameObject* content);
    void DoShare();
    void ShareFinished();
    void DoShareEnable();

    // Empty until the services arrive; an optional is needed because a struct of references has no
    // default state. It is declared before the timers and connections, and members are destroyed
    // in reverse order, so those go first and the services last.
    std::optional<Services> services_;
    Timers::Timer shareTimer_;
    Timers::Timer enableTimer_;
    Engine::ScopedConnection shareFinished_;
    Engine::ScopedConnection critters_;
    Engine::ScopedConnection hats_;
    Engine::ScopedConnection achievements_;
    Engine::ScopedConnection share_;
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::Views
