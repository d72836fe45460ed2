/*
 * Takes the player from start-up into a world. Construct listens for settings changes, and
 * Initialize starts one of two paths once the privacy agreement is recorded: a first run goes
 * through Choice and then Launch, a later run through LaterRunLaunch. Both wait in coroutines for
 * the remote settings, checking once a frame. The click handlers share chosenWorld_, which Launch
 * records before EnterWorld plays the splash and switches. Construct has to come first, since
 * these paths read the services it stores.
 */
#include "composition/startingworld/StartingWorldView.h"

#include "board/worlds/IWorldSelectorView.h"
#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/WorldAssets.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/cloudsave/ICloudSave.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/util/screen/AspectFinder.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayView.h"
#include "core/views/IViewDisplayManager.h"
#include "platform/async/Routine.h"
#include "platform/async/Yield.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

namespace Zoravel::Views
{

using Game::WorldId;

namespace
{
// The helpers here accept a reference that the scene left unset and then do nothing, so a missing
// checkmark or panel does not stop the screen.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (auto* target = object.Get())
        target->SetActive(shown);
}

void SetShown(const Engine::Ref<Engine::UI::Button>& button, bool shown)
{
    if (auto* target = button.Get())
        target->gameObject().SetActive(shown);
}

void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable)
{
    if (auto* target = button.Get())
        target->SetInteractable(interactable);
}

// The button's caption: the first text among its children.
Engine::UI::Text* Caption(const Engine::Ref<Engine::UI::Button>& button)
{
    // The search includes inactive children, so the caption is found while the button is still
    // hidden.
    auto* target = button.Get();
    return target != nullptr ? target->GetComponentInChildren<Engine::UI::Text>(true) : nullptr;
}
} // namespace

void StartingWorldView::Construct(Services services)
{
    // The base takes its part before the struct is moved into services_, after which the argument
    // is no longer to be read.
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
    settingsChanged_ = services_->saveManager.OnPlayerSettingsChanged().Add(
        [this](Kestrix::SaveData::IPlayerSettings&) { Initialize(); });
}

void StartingWorldView::Initialize()
{
    const Services& s = services();
    Kestrix::SaveData::IPlayerSettings& settings = s.saveManager.Settings();
    if (!settings.AgreedToPrivacyPolicy)
        return;
    // Dropping the subscription is what makes the start happen once. Launch itself asks for a
    // settings save, and a later change event would otherwise begin a second path.
    settingsChanged_.Disconnect();
    // The object becomes active but transparent: its coroutines can run while nothing is seen
    // until Choice raises the alpha to 1.
    SetAlpha(0.0f);
    gameObject().SetActive(true);
    // Both signs are needed. A player with no recorded starting world but with a last exit time
    // has played before, and takes the later-run path without being asked.
    const bool firstRun = settings.StartingWorld == WorldId::None &&
                          s.saveManager.PlayerData().LastExitTime == Engine::DateTime::MinValue();
    if (firstRun)
    {
        StartCoroutine(CloudSaveStart());
        StartCoroutine(Choice());
    }
    else
    {
        StartCoroutine(LaterRunLaunch());
    }
}

Async::Routine StartingWorldView::CloudSaveStart()
{
    const Services& s = services();
    // The player's switch is read once, before the wait, so turning it on afterwards does not
    // start cloud save from here.
    if (!s.saveManager.Settings().CloudSaveEnabled)
        co_return;
    while (!s.serverSettings.IsReady())
        co_await Async::NextFrame{};
    s.cloudSave.InitService();
    s.cloudSave.AutoSaveAsync();
}

Async::Routine StartingWorldView::Choice()
{
    const Services& s = services();
    while (!s.serverSettings.IsReady())
        co_await Async::NextFrame{};
    if (!s.serverSettings.ChooseStartingWorld())
    {
        SetAlpha(0.0f);
        // With no choice on offer, the current world stands in for a click and goes through the
        // same launch, with its recording and analytics.
        chosenWorld_ = s.saveManager.Settings().CurrentWorld();
        ReadyOnClick();
        co_return;
    }
    const std::string requirement = RequirementText();
    SetAlpha(1.0f);
    ShowRequirement(DayRequiredMerges, requirement, WorldId::World1);
    SetShown(DayCheckmark, false);
    SetShown(DayButton, true);
    dayClicked_ = DayButton->onClick().Add([this] { DayOnClick(); });
    ShowRequirement(NightRequiredMerges, requirement, WorldId::World2);
    SetShown(NightCheckmark, false);
    SetShown(NightButton, true);
    nightClicked_ = NightButton->onClick().Add([this] { NightOnClick(); });
    SetShown(ReadyButton, true);
    readyClicked_ = ReadyButton->onClick().Add([this] { ReadyOnClick(); });
    // No world is picked yet, so Ready is visible but dimmed and cannot be pressed. The first
    // click on a world enables it.
    SetReadyEnabled(false, 0.2f);
}

std::string StartingWorldView::RequirementText() const
{
    const Services& s = services();
    const WorldUnlock::IWorldUnlockStrategy* rule = s.unlockStrategy.Get();
    if (rule == nullptr)
        return {};
    // Two kinds of rule have a text. Another kind, or no active rule, gives an empty string, and
    // ShowRequirement then sets an empty label.
    switch (rule->UnlockType())
    {
    case WorldUnlock::WorldUnlockStrategyType::MergePoint:
        return s.texts.GetLocalString("REQUIRED_MERGES");
    case WorldUnlock::WorldUnlockStrategyType::ExperienceLevel:
        return s.texts.GetLocalString("REQUIRED_LEVEL");
    default:
        return {};
    }
}

void StartingWorldView::ShowRequirement(const Engine::Ref<Engine::GameObject>& panel, const std::string& text,
                                        WorldId world) const
{
    // Hidden before the label is looked up, so the panel starts out of sight even if it holds no
    // text. This is also why the search below includes inactive children.
    SetShown(panel, false);
    auto* object = panel.Get();
    auto* label = object != nullptr ? object->GetComponentInChildren<Engine::UI::Text>(true) : nullptr;
    if (label == nullptr)
        return;
    // Stays 0 when there is no active rule or the rule has no entry for this world.
    std::int64_t requirement = 0;
    if (const WorldUnlock::IWorldUnlockStrategy* rule = services().unlockStrategy.Get())
    {
        auto entry = rule->Requirements().find(world);
        if (entry != rule->Requirements().end())
            requirement = entry->second;
    }
    std::string shown = text;
    const std::string digits = Engine::Invariant::ToString(requirement);
    // Fills each XXX and goes on after the inserted digits. With 250, "XXX merges" matches at 0
    // and becomes "250 merges"; the next search starts at 3 and finds nothing.
    for (auto at = shown.find("XXX"); at != std::string::npos; at = shown.find("XXX", at + digits.size()))
        shown.replace(at, 3, digits);
    label->SetText(shown);
}

// The picked side shows its checkmark and locks its own button, while the other side shows its
// requirement and can be pressed, so the player can change sides until the launch hides the
// screen. NightOnClick is the mirror image, so a change to one usually belongs in both.
void StartingWorldView::DayOnClick()
{
    const Services& s = services();
    chosenWorld_ = WorldId::World1;
    SetShown(DayRequiredMerges, false);
    SetShown(DayCheckmark, true);
    SetInteractable(DayButton, false);
    SetShown(NightRequiredMerges, true);
    SetShown(NightCheckmark, false);
    SetInteractable(NightButton, true);
    SetReadyEnabled(true, 1.0f);
    // The fade is registered under this view, which lets OnDestroy cancel it if the screen goes
    // away within the quarter second.
    if (auto* background = nightBG.Get())
        s.animations.AddAnimation(this, s.tweens.Fade(*background, 0.0f, 0.25f));
    if (auto* text = ReadyText.Get())
        text->SetText(s.texts.GetLocalString("DAY_START"));
}

void StartingWorldView::NightOnClick()
{
    const Services& s = services();
    chosenWorld_ = WorldId::World2;
    SetShown(DayRequiredMerges, true);
    SetShown(DayCheckmark, false);
    SetInteractable(DayButton, true);
    SetShown(NightRequiredMerges, false);
    SetShown(NightCheckmark, true);
    SetInteractable(NightButton, false);
    SetReadyEnabled(true, 1.0f);
    if (auto* background = nightBG.Get())
        s.animations.AddAnimation(this, s.tweens.Fade(*background, 1.0f, 0.25f));
    if (auto* text = ReadyText.Get())
        text->SetText(s.texts.GetLocalString("NIGHT_START"));
}

void StartingWorldView::ReadyOnClick()
{
    // One launch per screen: a second press while it waits for analytics would enter twice.
    if (launching_)
        return;
    // Never set back to false, so a view launches once in its lifetime.
    launching_ = true;
    StartCoroutine(Launch());
}

Async::Routine StartingWorldView::Launch()
{
    const Services& s = services();
    while (!s.analytics.IsReady())
        co_await Async::NextFrame{};
    // Read after the wait, so a world pressed while analytics was still starting is the one that
    // is recorded and entered.
    const WorldId world = chosenWorld_;
    // A recorded starting world makes the next start count as a later run, so it is set before the
    // save is requested.
    s.saveManager.Settings().StartingWorld = world;
    s.signals.Fire(Commands::WorldUnlockSignal{
        world, Commands::WorldUnlockSignal::UnlockReason::StartingWorld, 0, false});
    s.analytics.SetUserProperty("StartingWorld", Engine::EnumToString(world));
    s.analytics.SetUserProperty("DeviceAspect",
                                Engine::EnumToString(Kestrix::Util::AspectFinder::GetDeviceAspect(
                                    s.device.screenWidth(), s.device.screenHeight())));
    s.analytics.SetUserProperty("TestGroup", s.serverSettings.TestGroup());
    s.saveManager.RequestSaveSettings();
    s.analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::StartingWorld,
                                static_cast<std::int32_t>(world));
    // No wait follows, so the rest of the coroutine still runs after its own object is switched
    // off.
    gameObject().SetActive(false);
    EnterWorld(world);
}

Async::Routine StartingWorldView::LaterRunLaunch()
{
    const Services& s = services();
    while (!s.serverSettings.IsReady())
        co_await Async::NextFrame{};
    if (s.serverSettings.SelectWorldOnStartup())
    {
        s.worldSelector.QueueForDisplay();
        gameObject().SetActive(false);
    }
    else
    {
        // The screen stays active on this path, but its alpha is still 0 from Initialize.
        EnterWorld(s.saveManager.Settings().CurrentWorld());
    }
}

void StartingWorldView::EnterWorld(WorldId world)
{
    const Services& s = services();
    // The callback holds the two services and the world but not the view, so it does not need the
    // screen to be still there. Loading comes before the switch, so the world is not entered ahead
    // of its assets.
    s.splash.Play(world,
                  [&assets = s.worldAssets, &saveManager = s.saveManager, world]
                  {
                      assets.Load(world);
                      saveManager.SwitchWorld(world);
                  });
}

void StartingWorldView::SetAlpha(float alpha)
{
    if (auto* group = GetComponent<Engine::UI::CanvasGroup>())
        group->SetAlpha(alpha);
}

void StartingWorldView::SetReadyEnabled(bool enabled, float captionAlpha)
{
    SetInteractable(ReadyButton, enabled);
    if (auto* caption = Caption(ReadyButton))
    {
        // Only the alpha changes; the caption keeps its own red, green and blue.
        Engine::Color colour = caption->color();
        colour.a = captionAlpha;
        caption->SetColor(colour);
    }
}

void StartingWorldView::OnDestroy()
{
    // Tests the optional directly, because services() would throw on a view destroyed before
    // Construct ran.
    if (services_)
        services_->animations.Cancel(this);
}

void StartingWorldView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

} // namespace Zoravel::Views
