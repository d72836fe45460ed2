/*
 * Checks the registry of tweens by owner against a real tween system driven by the engine harness,
 * and after it the game-wide pause switches. The registry fixture makes tweens that write their
 * value into a float of the test and registers them under the addresses of two ints. Tests then
 * cancel, clear or let time pass, and compare the owner count with what the tweens themselves
 * report.
 */
#include "core/util/lifecycle/AnimationManager.h"

#include "core/util/lifecycle/GameUtils.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"
#include "platform/tween/TweenSystem.h"

#include <gtest/gtest.h>

namespace Kestrix::Util::Tests
{
namespace
{

class AnimationManagerTest : public ::testing::Test
{
protected:
    Tweens::Tween Count(float& value, float duration = 1.0f)
    {
        return tweens.Float(0.0f, 1.0f, duration, [&value](float v) { value = v; });
    }

    // Order matters: the tween system is built on the harness's runtime and the registry keeps a
    // reference to the tween system, so each must be made before, and destroyed after, the one
    // that uses it.
    Engine::Testing::Harness harness;
    Tweens::TweenSystem tweens{harness.runtime()};
    AnimationManager animations{tweens};
    int owner = 0;
    int other = 0;
};

TEST_F(AnimationManagerTest, CancelStopsOnlyTheOwnersTweens)
{
    float mine = 0.0f, theirs = 0.0f;
    const Tweens::Tween a = Count(mine);
    animations.AddAnimation(&owner, a);
    // Registered by bare id this time. Both overloads file under the same key, so three tweens
    // make two owners.
    animations.AddAnimation(&owner, Count(mine).id());
    const Tweens::Tween b = Count(theirs);
    animations.AddAnimation(&other, b);
    EXPECT_EQ(animations.NumActiveObject(), 2);

    animations.Cancel(&owner);
    EXPECT_FALSE(a.IsActive());
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(animations.NumActiveObject(), 1);
    animations.Cancel(&owner); // a second cancel finds nothing
    EXPECT_EQ(animations.NumActiveObject(), 1);
}

TEST_F(AnimationManagerTest, OwnersOfEndedTweensStayCountedUntilCancelledOrCleared)
{
    float value = 0.0f;
    // This tween ends within the 0.2 seconds stepped below, while the other runs for 1 second. The
    // count stays at 2 because an entry is dropped when its owner's lifetime ends, not when its
    // tweens do.
    animations.AddAnimation(&owner, Count(value, 0.05f));
    animations.AddAnimation(&other, Count(value));
    harness.StepSeconds(0.2);
    EXPECT_EQ(animations.NumActiveObject(), 2);
    animations.Cancel(&owner);
    EXPECT_EQ(animations.NumActiveObject(), 1);

    animations.Clear();
    EXPECT_EQ(animations.NumActiveObject(), 0);
    EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(AnimationManagerTest, ANullOwnerIsIgnored)
{
    float value = 0.0f;
    const Tweens::Tween tween = Count(value);
    // The literal picks the nullptr_t overload, which does nothing, so the tween runs on
    // unregistered.
    animations.AddAnimation(nullptr, tween);
    animations.Cancel(nullptr);
    EXPECT_EQ(animations.NumActiveObject(), 0);
    EXPECT_TRUE(tween.IsActive());
}

TEST(GameUtils, PauseStopsSoundAndGameTimeAndResumeRestartsThem)
{
    Engine::Testing::Harness harness;
    harness.RegisterScene("Scenes/Main", 0, [](Engine::Scene&) {});
    harness.LoadScene(0);
    GameUtils::PauseGame();
    EXPECT_TRUE(harness.runtime().audio().paused());
    EXPECT_EQ(harness.runtime().time().timeScale(), 0.0f);
    GameUtils::ResumeGame();
    EXPECT_FALSE(harness.runtime().audio().paused());
    EXPECT_EQ(harness.runtime().time().timeScale(), 1.0f);
    EXPECT_EQ(GameUtils::GetActiveSceneName(), "Main");
}

} // namespace
} // namespace Kestrix::Util::Tests
