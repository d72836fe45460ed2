/*
 * Defines the menu items that exercise framework services such as settings, notifications, consent
 * and adverts. A press makes its call on the service given to the constructor, and results go to
 * the on-screen console or to the engine log, depending on the item. Items that must get the menu
 * out of the way also take the concrete DebugMenuView, because IDebugMenuView offers no way to
 * hide it. Each Inject list mirrors its constructor's parameters in order, and the references it
 * names must outlive the item.
 */
#pragma once

#include "core/notifications/INotificationManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/AppFinder.h"
#include "core/util/errors/IExceptionHandler.h"
#include "devtools/debugging/BaseDebugMenuItem.h"
#include "devtools/debugging/DebugConsole.h"
#include "devtools/debugging/DebugMenuView.h"
#include "devtools/testing/AutoTestRunner.h"
#include "monetisation/ads/BannerPositionController.h"
#include "monetisation/ads/MediationDebugView.h"
#include "platform/di/Deps.h"
#include "platform/timer/Timer.h"
#include "platform/timer/TimerManager.h"
#include "services/consent/AppTrackingTransparency.h"

#include <string>

// The framework's items of the developer menu: each reaches the game through one service.
namespace Kestrix::Debugging
{

// Prints every remote key with its current value to the console.
class DebugServerSettings final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Util::IServerSettings&>;
    // The settings are kept by reference and read on each press, so a later press prints the
    // values of that moment.
    DebugServerSettings(DebugConsole& console, IDebugMenuView& view, Util::IServerSettings& settings)
        : BaseDebugMenuItem(console, view), settings_(settings)
    {
    }
    std::string Name() const override { return "Remote Config"; }
    void Invoke() override;

private:
    Util::IServerSettings& settings_;
};

// Schedules a test notification 30 seconds from now.
class DebugNotification final : public BaseDebugMenuItem
{
public:
    // The label spells out "30s" by hand, so a new delay needs a new label too.
    static constexpr double DelaySeconds = 30.0;

    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Notifications::INotificationManager&>;
    // Keeps a reference to the manager; the notification itself is built afresh on each press.
    DebugNotification(DebugConsole& console, IDebugMenuView& view, Notifications::INotificationManager& notifications)
        : BaseDebugMenuItem(console, view), notifications_(notifications)
    {
    }
    std::string Name() const override { return "Test Notification (30s)"; }
    void Invoke() override;

private:
    Notifications::INotificationManager& notifications_;
};

// Raises an exception from a timer a second later, which nothing catches on its way to the
// error reporting.
class DebugFakeException final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Timers::TimerManager&>;
    DebugFakeException(DebugConsole& console, IDebugMenuView& view, Timers::TimerManager& timers)
        : BaseDebugMenuItem(console, view), timers_(timers)
    {
    }
    std::string Name() const override { return "Fake Exception"; }
    void Invoke() override;

private:
    Timers::TimerManager& timers_;
    // The handle is a member, not a local of Invoke, so it outlives the press that registered the
    // timer. A second press assigns a new handle over it.
    Timers::Timer timer_;
};

// Opens the fatal-error screen.
class DebugForceFatalError final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Util::IExceptionHandler&>;
    DebugForceFatalError(DebugConsole& console, IDebugMenuView& view, Util::IExceptionHandler& handler)
        : BaseDebugMenuItem(console, view), handler_(handler)
    {
    }
    std::string Name() const override { return "Fatal Error"; }
    // The first text has the form of an error name and the second of its message; both are fixed,
    // so this screen can be told from one raised by a real failure.
    void Invoke() override { handler_.FatalErrorScreen("DebugForceFatalError", "Debugging a forced fatal error"); }

private:
    Util::IExceptionHandler& handler_;
};

// Logs whether the maker's sibling app is installed.
class DebugAppFinder final : public BaseDebugMenuItem
{
public:
    // Our own invention: no real app has this package.
    static constexpr const char* SiblingPackage = "com.kestrix.pebblepond";

    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Util::AppFinder&>;
    // The answer goes to the engine log and not to the console, although the console is passed on
    // to the base.
    DebugAppFinder(DebugConsole& console, IDebugMenuView& view, Util::AppFinder& finder)
        : BaseDebugMenuItem(console, view), finder_(finder)
    {
    }
    std::string Name() const override { return "App Finder"; }
    void Invoke() override;

private:
    Util::AppFinder& finder_;
};

// Prints the tracking-consent status to the console.
class DebugPrintAppTrackingStatus final : public BaseDebugMenuItem
{
public:
    using Tracking = Util::Ads::AppTrackingTransparency::AppTrackingTransparency;
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, Tracking&>;
    DebugPrintAppTrackingStatus(DebugConsole& console, IDebugMenuView& view, Tracking& tracking)
        : BaseDebugMenuItem(console, view), tracking_(tracking)
    {
    }
    std::string Name() const override { return "App Tracking Status"; }
    // The status is asked for on each press, so pressing again after a consent change prints the
    // new answer on a further line.
    void Invoke() override { console.Print("App Tracking Status: " + tracking_.GetAuthorizationTrackingStatus()); }

private:
    Tracking& tracking_;
};

// Starts the automated first-run test, then hides the menu.
class DebugRunTests final : public BaseDebugMenuItem
{
public:
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, DebugMenuView&, Testing::AutoTestRunner&>;
    // The same menu may be passed twice: as the interface for the base class, and as the concrete
    // view so that Invoke can hide it.
    DebugRunTests(DebugConsole& console, IDebugMenuView& view, DebugMenuView& menu, Testing::AutoTestRunner& runner)
        : BaseDebugMenuItem(console, view), menu_(menu), runner_(runner)
    {
    }
    std::string Name() const override { return "Run Tests"; }
    void Invoke() override
    {
        // The run is started while the menu is still showing; hiding comes second, so RunTests
        // must return before the menu goes away.
        runner_.RunTests();
        menu_.Hide();
    }

private:
    DebugMenuView& menu_;
    Testing::AutoTestRunner& runner_;
};

// Shows the advert mediation's debug view.
class LoadMediationDebug final : public BaseDebugMenuItem
{
public:
    using View = Util::Ads::Mediation::MediationDebugView;
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, View&>;
    LoadMediationDebug(DebugConsole& console, IDebugMenuView& view, View& mediation)
        : BaseDebugMenuItem(console, view), mediation_(mediation)
    {
    }
    std::string Name() const override { return "Ad Mediation Debug"; }
    // Has no reference to the concrete menu, so the developer menu is left as it is behind the
    // mediation view.
    void Invoke() override { mediation_.Show(); }

private:
    View& mediation_;
};

// Hides the banner when it shows, else shows it; then hides the menu.
class DebugToggleBanner final : public BaseDebugMenuItem
{
public:
    using Banner = Util::Ads::BannerPositionController;
    using Inject = Di::Deps<DebugConsole&, IDebugMenuView&, DebugMenuView&, Banner&>;
    // Needs the concrete view for Hide; the banner controller is not owned and must outlive the
    // item.
    DebugToggleBanner(DebugConsole& console, IDebugMenuView& view, DebugMenuView& menu, Banner& banner)
        : BaseDebugMenuItem(console, view), menu_(menu), banner_(banner)
    {
    }
    std::string Name() const override { return "Toggle Banner"; }
    void Invoke() override
    {
        // The item keeps no on/off state of its own. The controller decides between showing and
        // hiding, so the label stays the same in both cases.
        banner_.ToggleBanner();
        menu_.Hide();
    }

private:
    DebugMenuView& menu_;
    Banner& banner_;
};

} // namespace Kestrix::Debugging
