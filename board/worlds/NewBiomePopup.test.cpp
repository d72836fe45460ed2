/*
 * Checks the new-world popup in a full celebration scene, once with the remote switch on and once
 * with it off. PopupWorld binds the popup and its notification data, then adds a night world with
 * its texts. The tests unlock that world, step the engine so the queued overlay can show, and read
 * back the overlay and the button's count.
 */
#include "board/celebrations/CelebrationFixture.test.h"
#include "board/worlds/NewBiomePopup.h"
#include "core/save/NotificationsData.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Data::NotificationType;

// The celebration world with the night world in its set and the new-world popup.
struct PopupWorld
{
    explicit PopupWorld(bool newBiomeEnabled)
        : world(Setup(newBiomeEnabled),
                [](CelebrationWorld&, Di::Container& c)
                {
                    // A single shared object, so RedDot() reads the same counts the popup writes.
                    c.Bind<Kestrix::Data::NotificationsData>().AsSingle();
                    c.Bind<UI::NewBiomePopup>().AsSingle();
                })
    {
        Data::WorldData night;
        night.WorldId = WorldId::World2;
        night.NameToken = "NIGHT_NAME";
        night.Door = "night_door";
        night.UnlockBackgroundColor = nightColor;
        // Added before a test first calls popup(). Without this entry the popup would have no
        // name, icon or colour for World2.
        world.worlds.Worlds.push_back(night);
        world.texts.Set("NEW_WORLD_TITLE", "New world unlocked!");
        world.texts.Set("NIGHT_NAME", "Moonlit Hollow");
    }

    static BoardSetup Setup(bool newBiomeEnabled)
    {
        BoardSetup setup;
        // Remote values are given as text, so the flag is spelled out.
        setup.remoteValues["NewBiomeEnabled"] = newBiomeEnabled ? "true" : "false";
        return setup;
    }

    int RedDot() { return world.container().Resolve<Kestrix::Data::NotificationsData>().GetStatus(NotificationType::SwitchBiomeButton).Count; }
    UI::NewBiomePopup& popup() { return world.container().Resolve<UI::NewBiomePopup>(); }

    // Both given to the night world and compared with the overlay's background, so the two cannot
    // drift apart.
    const Engine::Color nightColor{0.2f, 0.2f, 0.5f, 1.0f};
    CelebrationWorld world;
};

TEST(NewBiomePopup, CelebratesTheWorldInItsColourWithItsDoorAndLightsTheSwitchButton)
{
    PopupWorld p(true);
    p.popup().ShowUnlock(WorldId::World2);
    // ShowUnlock merely queues the overlay; the frames stepped here let it come up.
    p.world.harness().Step(2);
    FancyUnlockView* view = p.world.Shown();
    ASSERT_NE(view, nullptr);
    // The overlay has several kinds of unlock; the active timeline shows that the biome one was
    // chosen.
    EXPECT_TRUE(view->biomeUnlockTimeline->gameObject().activeSelf());
    EXPECT_EQ(view->txtTitle->text(), "New world unlocked!");
    EXPECT_EQ(view->txtDescription->text(), "Moonlit Hollow");
    EXPECT_EQ(view->imgBackground->color(), p.nightColor);
    const Engine::Transform* subject = view->subjectParent->transform().Find("subject");
    ASSERT_NE(subject, nullptr);
    ASSERT_NE(subject->gameObject().GetComponent<Engine::UI::Image>()->sprite(), nullptr);
    // The world's Door is what comes out as its icon, both on the overlay and from GetWorldSprite.
    EXPECT_EQ(subject->gameObject().GetComponent<Engine::UI::Image>()->sprite()->id(), "night_door");
    EXPECT_EQ(p.popup().GetWorldSprite(WorldId::World2), "night_door");
    EXPECT_EQ(p.RedDot(), 1);

    // Closed, the overlay goes back to the pool for the next celebration.
    p.world.PlayTo(*view->biomeUnlockTimeline, 1.3);
    // The tap closes the overlay, and the half second that follows gives it time to go.
    p.world.TapScreen();
    p.world.harness().StepSeconds(0.5);
    EXPECT_EQ(p.world.Shown(), nullptr);
}

TEST(NewBiomePopup, ShowsNothingWhileNewWorldsAreOff)
{
    PopupWorld p(false);
    p.popup().ShowUnlock(WorldId::World2);
    p.world.harness().Step(2);
    EXPECT_EQ(p.world.Shown(), nullptr);
    // The switch covers the button's mark as well as the overlay.
    EXPECT_EQ(p.RedDot(), 0);
}

} // namespace
} // namespace Zoravel::Game::Tests
