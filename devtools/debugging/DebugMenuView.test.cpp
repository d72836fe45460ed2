/*
 * Tests the developer menu's view and its console against a small scene built in code. The fixture
 * registers the button template and a scene whose builder wires menu, console and button group by
 * hand, then loads that scene, so each test starts with a constructed but hidden menu. Tests add
 * items, call Show, and move time forward through the harness before they click, because fresh
 * buttons refuse taps for a while. Clicks go through the event system, so the path from button to
 * item and back to the label is covered.
 */
#include "devtools/debugging/DebugMenuView.h"

#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/views/AudioClips.h"
#include "devtools/debugging/BaseDebugMenuItem.h"
#include "devtools/debugging/DebugConsole.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kestrix::Debugging
{
namespace
{

// An item that counts its presses and renames itself, as a toggle item does.
class CountingItem final : public BaseDebugMenuItem
{
public:
    CountingItem(DebugConsole& console, IDebugMenuView& view, std::string name)
        : BaseDebugMenuItem(console, view), name_(std::move(name))
    {
    }
    std::string Name() const override { return name_; }
    void Invoke() override
    {
        // The new name comes from the raised count, so the first press gives "Pressed 1". A label
        // that still shows the old name afterwards was not read again.
        ++presses;
        name_ = "Pressed " + std::to_string(presses);
    }
    int presses = 0;

private:
    std::string name_;
};

class DebugMenuViewTest : public ::testing::Test
{
protected:
    // The harness is declared before both of these members, so its runtime exists when they are
    // built from it.
    DebugMenuViewTest() : events(harness.runtime()), timers(harness.runtime())
    {
        // Registered before the scene is loaded, so the template is already known when the menu is
        // constructed with these resources.
        harness.runtime().resources().RegisterTemplate(DebugMenuView::ButtonTemplatePath,
                                                       &DebugMenuView::BuildButtonTemplate);
        harness.RegisterScene(
            "World", 0,
            [this](Engine::Scene& scene)
            {
                // Lives until the builder returns, so it spans the wiring of fields, Construct and
                // the final SetActive.
                Engine::DeferAwake defer(harness.runtime());
                auto& clips = scene.CreateGameObject("Clips").AddComponent<Views::AudioClips>();
                auto& root = scene.CreateGameObject("CameraCanvas");
                auto& menuObject = root.CreateChild("pnlDebugMenu");
                menu = &menuObject.AddComponent<DebugMenuView>();
                menu->layoutGroup = &menuObject.CreateChild("Buttons");
                console = &menuObject.CreateChild("Console").AddComponent<DebugConsole>();
                console->consoleText = &console->gameObject().AddComponent<Engine::UI::Text>();
                menu->Construct({{overlay, clips, display}, harness.runtime().resources(), timers});
                // The menu starts hidden; the delay test checks this before it calls Show.
                menuObject.SetActive(false);
            });
        // Loading belongs in the constructor body: the members are initialised by then, so the
        // null defaults of menu and console cannot overwrite what the builder sets.
        harness.LoadScene(0);
    }

    // Searches the button group anew on each call, so it must run after the buttons exist.
    std::vector<Engine::UI::Button*> Buttons() const
    {
        return menu->layoutGroup.Get()->GetComponentsInChildren<Engine::UI::Button>(true);
    }

    Engine::Testing::Harness harness;
    Engine::EventSystem events;
    Timers::TimerManager timers;
    Testing::FakeSharedOverlayView overlay;
    Testing::FakeViewDisplayManager display;
    DebugMenuView* menu = nullptr;
    DebugConsole* console = nullptr;
};

TEST_F(DebugMenuViewTest, EachItemGetsAButtonNamedAfterItThatShowsItsNameAgainAfterItRuns)
{
    CountingItem gems(*console, *menu, "Add 100 Gems");
    CountingItem run(*console, *menu, "Run Tests");
    menu->AddItem(gems);
    menu->AddItem(run);
    menu->Show();
    // One second is longer than the enable delay, so the click below is accepted.
    harness.StepSeconds(1.0);

    Engine::Transform& group = menu->layoutGroup.Get()->transform();
    ASSERT_EQ(group.childCount(), 2);
    Engine::GameObject& first = group.GetChild(0).gameObject();
    // Object names carry underscores where the item's name has spaces, while the label keeps the
    // spaces.
    EXPECT_EQ(first.name(), "Add_100_Gems");
    EXPECT_EQ(group.GetChild(1).gameObject().name(), "Run_Tests");
    // Fetched before the click and read again after it, so the same Text must be updated in place.
    const Engine::UI::Text* label = first.GetComponentInChildren<Engine::UI::Text>(true);
    EXPECT_EQ(label->text(), "Add 100 Gems");

    EXPECT_TRUE(events.SendPointerClick(first));
    EXPECT_EQ(gems.presses, 1);
    EXPECT_EQ(run.presses, 0);
    EXPECT_EQ(label->text(), "Pressed 1") << "the label is read again after the action";
}

TEST_F(DebugMenuViewTest, AfterShowTheButtonsTakeNoTapForTheEnableDelayOfGameTime)
{
    CountingItem gems(*console, *menu, "Add 100 Gems");
    menu->AddItem(gems);
    EXPECT_FALSE(menu->IsActive());
    menu->Show();
    EXPECT_TRUE(menu->IsActive());

    Engine::GameObject& button = Buttons().front()->gameObject();
    // The delay runs from Show. At 0.35 seconds it must still hold; with the 0.1 seconds added
    // further down, 0.45 seconds of game time must be enough to end it.
    harness.StepSeconds(0.35);
    EXPECT_FALSE(Buttons().front()->interactable());
    events.SendPointerClick(button);
    EXPECT_EQ(gems.presses, 0) << "the tap that opened the menu";

    // At time scale zero the next second adds nothing to game time, so a delay measured in real
    // time would fail here.
    harness.runtime().time().SetTimeScale(0.0f);
    harness.StepSeconds(1.0);
    EXPECT_FALSE(Buttons().front()->interactable()) << "game time stood still";
    harness.runtime().time().SetTimeScale(1.0f);
    harness.StepSeconds(0.1);
    EXPECT_TRUE(Buttons().front()->interactable());
    events.SendPointerClick(button);
    EXPECT_EQ(gems.presses, 1);
}

TEST_F(DebugMenuViewTest, TheConsolePrintsEachTextOnANewLineUntilCleared)
{
    console->Print("Remote Config");
    console->Print("AdsEnabled = True");
    // Each text is preceded by a line break, so even the first one starts on the second line.
    EXPECT_EQ(console->consoleText.Get()->text(), "\nRemote Config\nAdsEnabled = True");
    console->Clear();
    EXPECT_EQ(console->consoleText.Get()->text(), "");
    console->Print("again");
    EXPECT_EQ(console->consoleText.Get()->text(), "\nagain");
}

} // namespace
} // namespace Kestrix::Debugging
