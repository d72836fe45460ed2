/*
 * Runs the tween system against a test harness and checks what its tweens leave behind: positions,
 * scales, captured floats, callback records and counts of running tweens. The shared fixture fixes
 * the frame length, so elapsed time is simply the number of frames stepped times 0.1 s. A case
 * makes tweens first, then steps the harness, whose frames advance the system; no case calls
 * Update itself. Tweens write into the scene objects or through setters, while their callbacks
 * append to a shared list of strings or bump local counters. Values are then compared with results
 * worked out by hand from duration, delay, loops and easing.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogType.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Harness.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tweens
{
namespace
{

using Engine::Vector3;
using ::testing::ElementsAre;

// Frames of 0.1 s: a 1 s tween takes ten.
class TweenSystemTest : public ::testing::Test
{
protected:
    // The initialisers depend on one another in declaration order: the harness supplies the
    // runtime for the tween system and the scene for the object, and the object supplies the
    // transform.
    TweenSystemTest()
        : harness(Options()), tweens(harness.runtime()),
          object(harness.activeScene().CreateGameObject("tile")), transform(object.transform())
    {
    }

    // Static because it is called while the harness is still being constructed, so it must not
    // depend on any member.
    static Engine::Testing::Harness::Options Options()
    {
        Engine::Testing::Harness::Options options;
        options.frameDelta = 0.1;
        return options;
    }

    float X() const { return transform.localPosition().x; }

    // Declared first, so it is destroyed last: callbacks held by the tween system refer to this
    // list through the captured fixture.
    std::vector<std::string> calls;
    Engine::Testing::Harness harness;
    // Must stay below the harness. The system keeps a reference to the harness's runtime, and
    // reverse destruction order ends the system first.
    TweenSystem tweens;
    // Both references point at an object made in the harness's scene, so a test that destroys it
    // must not use X() or the transform afterwards.
    Engine::GameObject& object;
    Engine::Transform& transform;
};

TEST_F(TweenSystemTest, MoveEasesInOutCubicToItsEndAndCompletesOnce)
{
    tweens.LocalMoveX(transform, 10.0f, 1.0f).OnComplete([&] { calls.push_back("done"); });
    harness.Step(2);
    // Two frames are a fifth of the duration. In-out cubic gives 4 * 0.2^3 = 0.032 there, and
    // 0.032 of the way to 10 is 0.32; at half time the curve passes through exactly 0.5.
    EXPECT_NEAR(X(), 0.32f, 1e-4f);
    harness.Step(3);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    harness.Step(5);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_THAT(calls, ElementsAre("done"));
    // Stepping on past the end shows that completion is reported a single time and that the
    // finished tween has left the count.
    harness.Step(5);
    EXPECT_THAT(calls, ElementsAre("done"));
    EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(TweenSystemTest, DelayedTweenTakesItsStartValueWhenItStarts)
{
    tweens.LocalMoveX(transform, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { calls.push_back("start"); });
    harness.Step(2);
    // Moves the object while the delay is still running. If the start value were taken at
    // creation, the tween would run from 0 and not from 4.
    transform.SetLocalPosition({4.0f, 0.0f, 0.0f});
    harness.Step(3);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_THAT(calls, ElementsAre("start"));
    // Half of the 1 s duration after the delay, linear from 4 to 10, gives 4 + 0.5 * 6 = 7.
    harness.Step(5);
    EXPECT_NEAR(X(), 7.0f, 1e-4f);
}

TEST_F(TweenSystemTest, LoopsRestartOrGoBackAndForth)
{
    struct Case
    {
        LoopType type;
        int loops;
        int frames;
        float expected;
        bool finished;
    };
    // A loop is ten frames. With Yoyo, odd-numbered loops go forward and even ones back, so two
    // loops end at 0 and three at 10. After 37 frames the fourth loop is 0.7 through its way back:
    // 10 - 7 = 3.
    for (const Case& c :
         {Case{LoopType::Restart, 2, 15, 5.0f, false}, Case{LoopType::Restart, 2, 20, 10.0f, true},
          Case{LoopType::Yoyo, 2, 15, 5.0f, false}, Case{LoopType::Yoyo, 2, 20, 0.0f, true},
          Case{LoopType::Yoyo, 3, 30, 10.0f, true}, Case{LoopType::Yoyo, -1, 37, 3.0f, false}})
    {
        SCOPED_TRACE(c.frames);
        // The start value is read from the transform, so the position left by the previous case
        // has to be cleared first.
        transform.SetLocalPosition({});
        int completed = 0;
        Tween tween = tweens.LocalMoveX(transform, 10.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completed; });
        harness.Step(c.frames);
        EXPECT_NEAR(X(), c.expected, 1e-4f);
        EXPECT_EQ(completed, c.finished ? 1 : 0);
        // Some cases are still running here. Left alive, such a tween would keep moving the
        // transform during the next case and increment a counter that has gone out of scope.
        tween.Kill();
    }
}

TEST_F(TweenSystemTest, AFrameLongerThanALoopSkipsWholeLoopsAndStillFinishesOnTime)
{
    // Loops of 0.04 s in frames of 0.1 s: the first frame lands mid-way through the third loop,
    // the second on the end of the fifth and last.
    for (const LoopType type : {LoopType::Restart, LoopType::Yoyo})
    {
        SCOPED_TRACE(static_cast<int>(type));
        transform.SetLocalPosition({});
        int completed = 0;
        tweens.LocalMoveX(transform, 10.0f, 0.04f)
            .SetEase(Ease::Linear)
            .SetLoops(5, type)
            .OnComplete([&] { ++completed; });
        harness.Step();
        EXPECT_NEAR(X(), 5.0f, 1e-3f);
        EXPECT_EQ(completed, 0);
        harness.Step();
        EXPECT_NEAR(X(), 10.0f, 1e-4f);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(tweens.TotalActive(), 0);
    }
}

TEST_F(TweenSystemTest, SequencePlaysItsPartsInTimeAndTheirStartValuesFollowOn)
{
    auto& scaled = object.CreateChild("label").transform();
    Sequence sequence = tweens.NewSequence(object);
    // Append puts a part at the current end and Join starts it together with the part before. The
    // move takes 0 to 1 s with the scale beside it, "half" falls at 1 s, the interval lasts until
    // 1.5 s and the second move until 2.5 s. InsertCallback takes a time from the sequence's
    // start, so "early" runs at 0.2 s although it is added last.
    sequence.Append(tweens.LocalMoveX(transform, 10.0f, 1.0f).SetEase(Ease::Linear))
        .Join(tweens.Scale(scaled, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { calls.push_back("half"); })
        .AppendInterval(0.5f)
        .Append(tweens.LocalMoveX(transform, 20.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.2f, [&] { calls.push_back("early"); });
    sequence.OnComplete([&] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);

    harness.Step(5);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_NEAR(scaled.localScale().x, 2.0f, 1e-4f);
    EXPECT_THAT(calls, ElementsAre("early"));
    harness.Step(10);
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    // Two seconds in, the second move is halfway. It reads 15 because that move starts from the 10
    // the first one left; starting from the position at creation, 0, would give 10.
    harness.Step(5);
    EXPECT_NEAR(X(), 15.0f, 1e-4f);
    harness.Step(5);
    EXPECT_NEAR(X(), 20.0f, 1e-4f);
    EXPECT_THAT(calls, ElementsAre("early", "half", "done"));
}

TEST_F(TweenSystemTest, RestartingSequenceRewindsAndRunsItsCallbacksEachLoop)
{
    Sequence sequence = tweens.NewSequence(object);
    sequence.Append(tweens.LocalMoveX(transform, 10.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.LocalMoveX(transform, 0.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { calls.push_back("loop"); });
    sequence.SetLoops(3);
    // At 1.3 s the second loop is 0.3 s into its first move of 0.5 s, so x is 0.6 * 10 = 6. The
    // callback at the end of a loop has run once by then.
    harness.Step(13);
    EXPECT_NEAR(X(), 6.0f, 1e-4f);
    EXPECT_THAT(calls, ElementsAre("loop"));
    // Now 3.3 s have passed, beyond the three loops of 1 s, so a fourth entry would reveal a loop
    // too many.
    harness.Step(20);
    EXPECT_THAT(calls, ElementsAre("loop", "loop", "loop"));
}

TEST_F(TweenSystemTest, KillByIdStopsItAndIgnoresFinishedTweens)
{
    Tween first = tweens.LocalMoveX(transform, 10.0f, 1.0f).OnComplete([&] { calls.push_back("first"); });
    harness.Step(5);
    EXPECT_TRUE(tweens.Kill(first.id()));
    harness.Step(10);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(first.IsActive());

    // A finished tween's id is never reused, so killing it again touches nothing.
    Tween second = tweens.LocalMoveX(transform, 0.0f, 1.0f);
    EXPECT_NE(second.id(), first.id());
    EXPECT_FALSE(tweens.Kill(first.id()));
    EXPECT_TRUE(second.IsActive());

    // Completing on kill jumps to the end and reports it.
    second.OnComplete([&] { calls.push_back("second"); });
    harness.Step(3);
    // No frame is stepped between this call and the checks: the jump to the end value and the
    // completion callback both happen inside Kill.
    second.Kill(true);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_THAT(calls, ElementsAre("second"));
}

TEST_F(TweenSystemTest, KillByTargetTakesTheObjectsTweensOnly)
{
    auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
    Engine::GameObject& other = harness.activeScene().CreateGameObject("other");
    tweens.LocalMoveX(transform, 10.0f, 1.0f);
    tweens.Fade(sprite, 0.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    tweens.LocalMoveX(other.transform(), 10.0f, 1.0f);
    float value = 0.0f;
    // SetTarget moves this tween from its owner, the GameObject, to the sprite, so killing by the
    // sprite has to find it along with the fade.
    tweens.Float(object, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetTarget(sprite);
    Sequence sequence = tweens.NewSequence(object);
    sequence.Append(tweens.Scale(transform, 2.0f, 1.0f));

    EXPECT_EQ(tweens.Kill(sprite), 2);
    EXPECT_EQ(tweens.TotalActive(), 3);
    // Takes the move on the object's transform and the sequence it owns. The nested scale is not
    // counted separately, which is why the result is 2 and not 3.
    EXPECT_EQ(tweens.Kill(object), 2);
    EXPECT_EQ(tweens.TotalActive(), 1);
    harness.Step(10);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenSystemTest, TweenOnADestroyedObjectEndsQuietly)
{
    auto& image = object.AddComponent<Engine::UI::Image>();
    tweens.Color(image, Engine::Color::red(), 1.0f)
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("done"); });
    // The part playing first moves another object that survives. The sequence must still end,
    // since its owner and the target of its later part are destroyed.
    Sequence sequence = tweens.NewSequence(object);
    sequence.Append(tweens.LocalMoveX(harness.activeScene().CreateGameObject("safe").transform(), 1.0f, 0.5f))
        .Append(tweens.LocalMoveX(transform, 5.0f, 1.0f))
        .OnComplete([&] { calls.push_back("sequence"); });
    harness.Step(2);
    Engine::Destroy(object);
    harness.Step();
    // Drops the updates recorded while the object still existed, so that the check below covers
    // just the frames after its destruction.
    calls.clear();
    harness.Step(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tweens.TotalActive(), 0);
}

// A service the container makes, owning a delayed call.
struct Ticker
{
    using Inject = Di::Deps<>;
};

TEST_F(TweenSystemTest, TweensWithoutATargetEndWithTheirOwnerAndAServicesWithItsContainer)
{
    auto container = std::make_unique<Di::Container>();
    container->AttachScene(harness.runtime(), nullptr);
    container->Bind<Ticker>().AsSingle();
    tweens.DelayedCall(container->Resolve<Ticker>(), 0.5f, [&] { calls.push_back("service"); });
    Engine::GameObject& view = harness.activeScene().CreateGameObject("view");
    tweens.Float(view, 0.0f, 1.0f, 1.0f, [&](float) { calls.push_back("view update"); })
        .OnComplete([&] { calls.push_back("view"); });
    tweens.NewSequence(view).AppendInterval(1.0f).AppendCallback([&] { calls.push_back("sequence"); });
    harness.Step(2);
    // Destroying the container ends the life of the service it made. At 0.2 s the delayed call,
    // due at 0.5 s, is still pending and must never run.
    container.reset();
    Engine::Destroy(view);
    harness.Step();
    calls.clear();
    harness.Step(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(TweenSystemTest, UnscaledTweensRunWhileGameTimeStands)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    tweens.Float(object, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    tweens.Float(object, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUnscaledTime();
    // A time scale of zero stops the game time that the first tween follows, while the second
    // still gains 0.1 s a frame and reaches 0.5 after five.
    harness.runtime().time().SetTimeScale(0.0f);
    harness.Step(5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

TEST_F(TweenSystemTest, DelayedCallsRepeatByTheirLoops)
{
    int three = 0;
    int endless = 0;
    tweens.DelayedCall(object, 0.3f, [&] { ++three; }).SetLoops(3);
    Tween forever = tweens.DelayedCall(object, 0.2f, [&] { ++endless; }).SetLoops(-1);
    // The first call is due at 0.3, 0.6 and 0.9 s, then its loops are used up. The second is due
    // every 0.2 s, with the fifth falling exactly on the tenth frame, so adding up frame times
    // must not let rounding push it into the next one.
    harness.Step(10);
    EXPECT_EQ(three, 3);
    EXPECT_EQ(endless, 5);
    forever.Kill();
}

TEST_F(TweenSystemTest, ValueTweensPathsAndUiTargets)
{
    float size = 5.0f;
    tweens.To(
        object, [&] { return size; }, [&](float v) { size = v; }, 8.0f, 1.0f);
    Engine::GameObject& panel = harness.activeScene().CreateGameObject("panel");
    auto& group = panel.AddComponent<Engine::UI::CanvasGroup>();
    auto& rect = Engine::UI::RectTransform::Of(panel);
    tweens.Fade(group, 0.0f, 0.3f);
    tweens.AnchorPosX(rect, 370.0f, 1.5f).SetEase(Ease::OutQuart);
    std::vector<Vector3> seen;
    // The path is 20 long, 10 along x and then 10 along y, so at linear speed the corner is
    // reached after 0.5 s, in the fifth frame.
    tweens.LocalPath(transform, {{10.0f, 0.0f, 0.0f}, {10.0f, 10.0f, 0.0f}}, 1.0f, PathType::Linear)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(transform.localPosition()); });
    harness.Step(20);
    EXPECT_FLOAT_EQ(size, 8.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 370.0f);
    // Twenty frames run but the path lasts ten, so OnUpdate is called once per frame, the final
    // one included, and not after the end. Asserting here also guards the indexing below.
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_NEAR(seen[4].x, 10.0f, 1e-4f); // the corner, halfway along the path
    EXPECT_NEAR(seen[4].y, 0.0f, 1e-4f);
    EXPECT_EQ(transform.localPosition(), Vector3(10.0f, 10.0f, 0.0f));
}

TEST_F(TweenSystemTest, TweensOfTwoAxesRunTogetherEachOnItsOwnAxis)
{
    Engine::GameObject& panel = harness.activeScene().CreateGameObject("panel");
    auto& rect = Engine::UI::RectTransform::Of(panel);
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    // In each pair the y tween ends at 0.5 s while the x tween keeps writing for as long again. An
    // x tween that wrote back a whole remembered vector would spoil the finished y. World and
    // local moves aim at the same numbers, so they agree on the result.
    tweens.MoveX(transform, 4.0f, 1.0f);
    tweens.MoveY(transform, 5.0f, 0.5f);
    tweens.LocalMoveX(transform, 4.0f, 1.0f);
    tweens.LocalMoveY(transform, 5.0f, 0.5f);
    tweens.ScaleX(transform, 2.0f, 1.0f);
    tweens.ScaleY(transform, 3.0f, 0.5f);
    tweens.AnchorPosX(rect, 6.0f, 1.0f);
    tweens.AnchorPosY(rect, 7.0f, 0.5f);
    harness.Step(20);
    EXPECT_EQ(transform.position(), Vector3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(transform.localScale(), Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(rect.anchoredPosition(), Engine::Vector2(6.0f, 7.0f));
}

TEST_F(TweenSystemTest, TweensMadeOrKilledDuringTheUpdateTakeEffectSafely)
{
    Tween victim = tweens.LocalMoveY(transform, 10.0f, 1.0f);
    tweens.DelayedCall(object, 0.1f,
                       [&]
                       {
                           tweens.LocalMoveX(transform, 10.0f, 0.2f).SetEase(Ease::Linear);
                           victim.Kill();
                       });
    harness.Step();
    // Sampled after the frame instead of assumed, because the victim was made first and may have
    // moved before the callback killed it in the same update. What matters is that y stays put
    // from here on.
    const float y = transform.localPosition().y;
    EXPECT_FLOAT_EQ(X(), 0.0f);
    harness.Step();
    // The move made inside the callback did not advance in that frame, so this is its first 0.1 s
    // of 0.2 s, which is 5.
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(transform.localPosition().y, y);
    harness.Step();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(tweens.TotalActive(), 0);
}

TEST_F(TweenSystemTest, GoingPastTheCapacityWarnsAndKeepsEveryTween)
{
    tweens.SetCapacity(4);
    std::vector<float> values(6, 0.0f);
    // Six tweens against room for four: two go past the limit, yet one warning is expected for
    // both. The index is captured by copy, as the loop variable changes and ends before the
    // setters run.
    for (std::size_t i = 0; i < values.size(); ++i)
        tweens.Float(object, 0.0f, 1.0f, 0.1f, [&values, i](float v) { values[i] = v; });
    harness.Step();
    EXPECT_THAT(values, ::testing::Each(1.0f));
    EXPECT_EQ(harness.Messages(Engine::LogType::Warning).size(), 1u);
    EXPECT_GE(tweens.capacity(), 6);
}

TEST_F(TweenSystemTest, AFinishedTweensPlaceGoesToANewOneWithoutReachingItsOldHandle)
{
    Tween old = tweens.LocalMoveX(transform, 10.0f, 0.1f);
    harness.Step();
    ASSERT_FALSE(old.IsActive());
    // The new tweens take the old one's room; the old handle and id reach none of them.
    std::vector<float> values(3, 0.0f);
    std::vector<Tween> fresh;
    for (std::size_t i = 0; i < values.size(); ++i)
        fresh.push_back(tweens.Float(object, 0.0f, 10.0f, 1.0f, [&values, i](float v) { values[i] = v; }));
    // These calls on the finished handle must change nothing. Had the pause reached a new tween,
    // IsPlaying would be false and its value would not get to 5, the halfway point from 0 to 10.
    old.SetEase(Ease::Linear).SetLoops(3).Pause();
    EXPECT_FALSE(tweens.Kill(old.id()));
    harness.Step(5);
    for (const Tween& tween : fresh)
        EXPECT_TRUE(tween.IsPlaying());
    EXPECT_THAT(values, ::testing::Each(::testing::FloatNear(5.0f, 1e-4f)));
}

TEST_F(TweenSystemTest, ATweenThatMakesManyMoreInItsCallbackCarriesOn)
{
    // Room for hundreds more is made while the update is inside the first tween's step.
    tweens.SetCapacity(4);
    int made = 0;
    Tween first = tweens.LocalMoveX(transform, 10.0f, 0.2f).SetEase(Ease::Linear);
    first
        .OnUpdate(
            [&]
            {
                // Adds up to 300 calls per update and 600 in total, which is used up by the two
                // frames that the first tween lasts.
                for (int i = 0; made < 600 && i < 300; ++i, ++made)
                    tweens.DelayedCall(object, 0.1f, [] {});
            })
        .OnComplete([&] { calls.push_back("first"); });
    harness.Step();
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    // The first tween plus the 300 calls it has just made, which are counted at once although they
    // start with the next update.
    EXPECT_EQ(tweens.TotalActive(), 301);
    harness.Step();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_THAT(calls, ElementsAre("first"));
    // In the second frame the first 300 calls run out and the first tween completes, leaving the
    // 300 made during that same update.
    EXPECT_EQ(tweens.TotalActive(), 300);
}

} // namespace
} // namespace Tweens
