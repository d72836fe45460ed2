#include "board/grid/ZoomCameraToFitCommand.h"

#include "board/economy/ExperienceTracker.h"
#include "board/grid/BoardFixture.test.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <string>

namespace Zoravel::Game::Tests
{
namespace
{

using World = Kestrix::SaveData::PlayerData;

// A camera on a 1000 x 2000 screen (aspect 0.5) and the fit command over slots without anchors.
struct CameraWorld
{
    explicit CameraWorld(int tutorialProgress) : w(Setup(tutorialProgress))
    {
        w.harness->runtime().device().SetScreenSize(1000, 2000);
    }

    static BoardSetup Setup(int tutorialProgress)
    {
        BoardSetup setup;
        setup.grid.Slots = {Slot("A", {-250.0f, 0.0f}, 1), Slot("B", {250.0f, 300.0f}, 1),
                            Slot("Far", {2000.0f, 2000.0f}, 2)};
        setup.records = [=](World& data, Kestrix::SaveData::PlayerSettings&)
        {
            data.ExperiencePoints = ExperienceTracker::XpForNextLevel(1);
            data.TutorialProgress = tutorialProgress;
        };
        setup.bindLoop = [](BoardWorld& w, Di::Container& c)
        {
            c.Bind<ICurrencyTracker>().FromInstance(w.wallet);
            c.BindInterfacesAndSelfTo<ExperienceTracker>().AsSingle().NonLazy();
            c.BindInterfacesAndSelfTo<ZoomCameraToFitCommand>().AsSingle();
        };
        return setup;
    }

    static GridSlotDescription Slot(std::string name, Engine::Vector2 position, int level)
    {
        GridSlotDescription slot;
        slot.Name = std::move(name);
        slot.Position = position;
        slot.ActivateAtLevel = level;
        return slot;
    }

    Engine::Camera& camera() const { return *Engine::Camera::main(w.harness->runtime()); }
    Engine::Vector3 cameraAt() const { return camera().transform().position(); }
    ZoomCameraToFitCommand& fit() { return w.container.Resolve<ZoomCameraToFitCommand>(); }
    ExperienceTracker& xp() { return w.container.Resolve<ExperienceTracker>(); }

    BoardWorld w;
};

TEST(ZoomCameraToFitCommand, TheCameraFramesTheActiveSlotsWithItsMarginsAndTheTutorialsOffset)
{
    struct Case
    {
        int tutorialProgress;
        float y;
    };
    // The box of the camera's spot and the two open anchors is 500 wide, 300 high, centred at
    // (0, 150): max(150 + 600, (250 + 225) / 0.5) = 950; the far slot is still hidden.
    const Case cases[] = {{0, 350.0f}, {5, 350.0f}, {6, 125.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tutorialProgress);
        CameraWorld cw(c.tutorialProgress);
        cw.fit().Invoke(false);
        EXPECT_FLOAT_EQ(cw.camera().orthographicSize(), 950.0f);
        EXPECT_EQ(cw.cameraAt(), Engine::Vector3(0.0f, c.y, -200.0f));
    }
}

TEST(ZoomCameraToFitCommand, APlatformsChangeRefitsTheCameraOverOneSecond)
{
    CameraWorld cw(6);
    cw.fit().Invoke(false);
    cw.xp().AddExperiencePoints(0); // level 2 opens the far slot

    // The box now runs from the camera's spot (0, 125) and the anchors to (2000, 2000): 2250 by
    // 2000, centred at (875, 1000).
    cw.w.harness->StepSeconds(0.5);
    EXPECT_GT(cw.camera().orthographicSize(), 950.0f);
    EXPECT_LT(cw.camera().orthographicSize(), 2700.0f);
    cw.w.harness->StepSeconds(0.6);
    EXPECT_FLOAT_EQ(cw.camera().orthographicSize(), 2700.0f);
    EXPECT_EQ(cw.cameraAt(), Engine::Vector3(875.0f, 975.0f, -200.0f));
}

} // namespace
} // namespace Zoravel::Game::Tests
