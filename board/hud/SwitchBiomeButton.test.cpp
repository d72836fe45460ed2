/*
 * Checks when the world button appears and what a tap on it does. A fixture builds a board world
 * with a chosen setting and tutorial progress, attaches the trigger and the button to one object,
 * and lets the trigger reveal a hidden child whose active flag the tests read. A fake selector
 * stands in for the real screen and notes the red dot count at each queueing, which makes the
 * order of the two actions in a tap observable.
 */
#include "board/grid/BoardFixture.test.h"
#include "board/hud/SwitchBiomeButton.h"
#include "board/hud/TriggerAtTutorialComplete.h"
#include "board/tutorial/TutorialComplete.h"
#include "board/worlds/IWorldSelectorView.h"
#include "core/save/NotificationsData.h"
#include "platform/di/SignalBus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Data::NotificationType;

// The selector as the button sees it: each queueing records the world-price red dot of that moment.
class QueuedSelector final : public Views::IWorldSelectorView
{
public:
    // The count is passed as a function, not a number, so that it is read at the moment of
    // queueing.
    explicit QueuedSelector(std::function<int()> redDot) : redDot_(std::move(redDot)) {}
    std::vector<int> queuedWithRedDot;
    void QueueForDisplay() override { queuedWithRedDot.push_back(redDot_()); }
    void Refresh() override {}
    Engine::Sink<IWorldSelectorView&> OnRefresh() override { return refreshed_; }
    Engine::GameObject* mergePointPanel() const override { return nullptr; }
    Engine::UI::Text* mergePointCount() const override { return nullptr; }

private:
    std::function<int()> redDot_;
    Engine::Event<IWorldSelectorView&> refreshed_;
};

// The HUD's world button as the scene wires it: its trigger shows the button itself. It comes into
// the scene once the remote values are active, as the world scene opens only after they are.
struct ButtonWorld
{
    ButtonWorld(bool newBiomeEnabled, int tutorialProgress) : w(Setup(newBiomeEnabled, tutorialProgress))
    {
        Engine::GameObject& object = w.harness->activeScene().CreateGameObject("SwitchBiomeButton");
        trigger = &object.AddComponent<UI::TriggerAtTutorialComplete>();
        button = &object.AddComponent<UI::SwitchBiomeButton>();
        Engine::GameObject& child = object.CreateChild("Button");
        // Hidden at first, so an active child later can be put down to the trigger.
        child.SetActive(false);
        const Engine::Ref<Engine::GameObject> target(child);
        trigger->OnTrigger()
            .Add(
                [target]
                {
                    if (target)
                        target->SetActive(true);
                })
            .Release();
        shown = &child;
        // Both components must be attached by now, as the button's Construct looks for the trigger
        // on its own object.
        w.container.Inject(*trigger);
        w.container.Inject(*button);
        button->Initialize();
    }

    BoardSetup Setup(bool newBiomeEnabled, int tutorialProgress)
    {
        BoardSetup setup;
        setup.remoteValues["NewBiomeEnabled"] = newBiomeEnabled ? "true" : "false";
        setup.records = [tutorialProgress](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings&)
        { data.TutorialProgress = tutorialProgress; };
        // This lambda captures the fixture while w is not yet constructed, so Setup itself must
        // not touch w.
        setup.bindLoop = [this](BoardWorld& world, Di::Container& c)
        {
            c.Bind<Views::IWorldSelectorView>().FromInstance(selector);
            c.Bind<ICurrencyTracker>().FromInstance(world.wallet);
            c.Bind<IExperienceTracker>().FromInstance(world.experience);
            c.Bind<Kestrix::Data::NotificationsData>().AsSingle();
            c.DeclareSignal<Tutorial::TutorialComplete>();
        };
        return setup;
    }

    Kestrix::Data::NotificationsData& notifications() { return w.container.Resolve<Kestrix::Data::NotificationsData>(); }

    // Declared before w because members are built in that order and destroyed in reverse: the
    // container is given this selector and must not outlive it. The lambda reaches w just when
    // called, after the fixture is complete.
    QueuedSelector selector{[this] { return notifications().GetStatus(NotificationType::NewWorldGemCost).Count; }};
    BoardWorld w;
    UI::TriggerAtTutorialComplete* trigger = nullptr;
    UI::SwitchBiomeButton* button = nullptr;
    Engine::GameObject* shown = nullptr;
};

TEST(SwitchBiomeButton, ShowsAfterTheTutorialOnlyWhileNewWorldsAreOn)
{
    struct Case
    {
        const char* name;
        bool newBiomeEnabled;
        int tutorialProgress;
        bool shownAtStart;
        bool shownOnceTheTutorialEnds;
    };
    // The second row is the one where the tutorial's end changes the result, from hidden to shown.
    // With the setting off, both rows stay hidden even after the signal.
    const Case cases[] = {
        {"on, tutorial done", true, 6, true, true},
        {"on, tutorial running", true, 3, false, true},
        {"off, tutorial done", false, 6, false, false},
        {"off, tutorial running", false, 3, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ButtonWorld b(c.newBiomeEnabled, c.tutorialProgress);
        // Frames have to pass before the first check, since the button tries its trigger in Start,
        // not in Initialize.
        b.w.harness->Step(2);
        EXPECT_EQ(b.shown->activeSelf(), c.shownAtStart);
        // The record is raised before the signal is fired, so a listener that reads it finds the
        // tutorial finished.
        b.w.saveManager.playerData.TutorialProgress = 6;
        b.w.container.Resolve<Di::SignalBus>().Fire(Tutorial::TutorialComplete{});
        b.w.harness->Step();
        EXPECT_EQ(b.shown->activeSelf(), c.shownOnceTheTutorialEnds);
    }
}

TEST(SwitchBiomeButton, ATapClearsTheWorldPriceRedDotBeforeTheSelectorShows)
{
    ButtonWorld b(true, 6);
    b.notifications().SetCount(NotificationType::NewWorldGemCost, 1);
    // A second count is set as well, to tell clearing one notification from clearing both.
    b.notifications().SetCount(NotificationType::SwitchBiomeButton, 1);
    b.button->OnClick();
    // One entry means one queueing, and its 0 means the count was cleared first; the opposite
    // order would have recorded 1.
    EXPECT_EQ(b.selector.queuedWithRedDot, std::vector<int>{0});
    EXPECT_EQ(b.notifications().GetStatus(NotificationType::SwitchBiomeButton).Count, 1) << "the selector's own red dot stays";
}

} // namespace
} // namespace Zoravel::Game::Tests
