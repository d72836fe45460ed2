// How long one frame of the tween system takes with the capacity the world scene asks for:
// 1,200 tweens running at once, a mix of moves, scales, fades and value tweens on live objects,
// side by side with Tweeny and with a plain loop doing the same work.
#include "SideBySide.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Harness.h"
#include "platform/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <tweeny/tweeny.h>
#include <vector>

namespace
{

constexpr int kTweens = 1200;
constexpr float kFrame = 1.0f / 60.0f;

// What each tween changes, the same for every side: a quarter each of local moves (1 s, in-out
// cubic, back and forth), scales (0.1 s, in-out cubic, back and forth), sprite fades (0.5 s, out
// back, back and forth) and plain values (2 s, in expo, restarting).
struct Targets
{
    Engine::Testing::Harness harness;
    std::vector<Engine::Transform*> transforms;
    std::vector<Engine::SpriteRenderer*> sprites;
    std::vector<float> values = std::vector<float>(kTweens, 0.0f);

    Targets()
    {
        for (int i = 0; i < kTweens; ++i)
        {
            Engine::GameObject& object = harness.activeScene().CreateGameObject("tile");
            transforms.push_back(&object.transform());
            sprites.push_back(&object.AddComponent<Engine::SpriteRenderer>());
        }
    }
};

void StartOurs(Targets& targets, Tweens::TweenSystem& tweens)
{
    for (int i = 0; i < kTweens; ++i)
    {
        const auto at = static_cast<std::size_t>(i);
        Engine::Transform& transform = *targets.transforms[at];
        // Endless loops, so every tween is still running in every measured frame.
        switch (i % 4)
        {
        case 0:
            tweens.LocalMove(transform, {10.0f, 5.0f, 0.0f}, 1.0f).SetLoops(-1, Tweens::LoopType::Yoyo);
            break;
        case 1:
            tweens.Scale(transform, 1.1f, 0.1f).SetLoops(-1, Tweens::LoopType::Yoyo);
            break;
        case 2:
            tweens.Fade(*targets.sprites[at], 0.25f, 0.5f)
                .SetEase(Tweens::Ease::OutBack)
                .SetLoops(-1, Tweens::LoopType::Yoyo);
            break;
        default:
            tweens
                .Float(transform.gameObject(), 0.0f, 1.0f, 2.0f,
                       [&values = targets.values, at](float v) { values[at] = v; })
                .SetEase(Tweens::Ease::InExpo)
                .SetLoops(-1, Tweens::LoopType::Restart);
            break;
        }
    }
    // One frame so the tweens have started and the clock has a frame's delta.
    targets.harness.Step();
}

// One frame of a Tweeny tween that plays back and forth.
template <class Tween>
decltype(auto) Yoyo(Tween& tween, float seconds)
{
    if (tween.progress() >= 1.0f)
        tween.backward();
    else if (tween.progress() <= 0.0f)
        tween.forward();
    return tween.step(static_cast<float>(tween.direction()) * kFrame / seconds, true);
}

// The same tweens in Tweeny, which knows no loops: a back-and-forth tween turns round at either
// end and a restarting one seeks back to its start, and each frame writes the values it returns.
class TweenyTweens
{
public:
    explicit TweenyTweens(Targets& targets) : targets_(targets)
    {
        for (int i = 0; i < kTweens; ++i)
        {
            const auto at = static_cast<std::size_t>(i);
            const Engine::Transform& transform = *targets.transforms[at];
            switch (i % 4)
            {
            case 0:
            {
                const Engine::Vector3 p = transform.localPosition();
                moves_.push_back(tweeny::from(p.x, p.y, p.z)
                                     .to(10.0f, 5.0f, 0.0f)
                                     .during(1000)
                                     .via(tweeny::easing::cubicInOut));
                break;
            }
            case 1:
            {
                const Engine::Vector3 s = transform.localScale();
                scales_.push_back(tweeny::from(s.x, s.y, s.z)
                                      .to(1.1f, 1.1f, 1.1f)
                                      .during(100)
                                      .via(tweeny::easing::cubicInOut));
                break;
            }
            case 2:
                fades_.push_back(tweeny::from(targets.sprites[at]->color().a)
                                     .to(0.25f)
                                     .during(500)
                                     .via(tweeny::easing::backOut));
                break;
            default:
                values_.push_back(
                    tweeny::from(0.0f).to(1.0f).during(2000).via(tweeny::easing::exponentialIn));
                break;
            }
        }
    }

    void Step()
    {
        for (std::size_t k = 0; k < moves_.size(); ++k)
        {
            const auto [x, y, z] = Yoyo(moves_[k], 1.0f);
            targets_.transforms[k * 4]->SetLocalPosition({x, y, z});
        }
        for (std::size_t k = 0; k < scales_.size(); ++k)
        {
            const auto [x, y, z] = Yoyo(scales_[k], 0.1f);
            targets_.transforms[k * 4 + 1]->SetLocalScale({x, y, z});
        }
        for (std::size_t k = 0; k < fades_.size(); ++k)
        {
            Engine::SpriteRenderer& sprite = *targets_.sprites[k * 4 + 2];
            sprite.SetColor(sprite.color().WithAlpha(Yoyo(fades_[k], 0.5f)));
        }
        for (std::size_t k = 0; k < values_.size(); ++k)
        {
            auto& tween = values_[k];
            if (tween.progress() >= 1.0f)
                tween.seek(0.0f, true);
            targets_.values[k * 4 + 3] = tween.step(kFrame / 2.0f, true);
        }
    }

private:
    Targets& targets_;
    std::vector<tweeny::tween<float, float, float>> moves_;
    std::vector<tweeny::tween<float, float, float>> scales_;
    std::vector<tweeny::tween<float>> fades_;
    std::vector<tweeny::tween<float>> values_;
};

// The least a frame of these tweens can cost: a flat array of progress per tween and the eases
// written out, with no ids, targets, callbacks or loops beyond turning round.
class PlainLoop
{
public:
    explicit PlainLoop(Targets& targets)
        : targets_(targets), progress_(kTweens, 0.0f), direction_(kTweens, 1.0f)
    {
    }

    void Step()
    {
        for (std::size_t i = 0; i < progress_.size(); ++i)
        {
            static constexpr float seconds[] = {1.0f, 0.1f, 0.5f, 2.0f};
            float& t = progress_[i];
            t += direction_[i] * kFrame / seconds[i % 4];
            if (t >= 1.0f || t <= 0.0f)
            {
                t = std::fmin(std::fmax(t, 0.0f), 1.0f);
                if (i % 4 == 3)
                    t = 0.0f;
                else
                    direction_[i] = -direction_[i];
            }
            switch (i % 4)
            {
            case 0:
                targets_.transforms[i]->SetLocalPosition(Engine::Vector3{10.0f, 5.0f, 0.0f} * Cubic(t));
                break;
            case 1:
            {
                const float s = 1.0f + 0.1f * Cubic(t);
                targets_.transforms[i]->SetLocalScale({s, s, s});
                break;
            }
            case 2:
            {
                const float u = t - 1.0f;
                const float back = 1.0f + u * u * (2.70158f * u + 1.70158f);
                targets_.sprites[i]->SetColor(targets_.sprites[i]->color().WithAlpha(1.0f - 0.75f * back));
                break;
            }
            default:
                targets_.values[i] = t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
                break;
            }
        }
    }

private:
    static float Cubic(float t)
    {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * u / 2.0f;
    }

    Targets& targets_;
    std::vector<float> progress_;
    std::vector<float> direction_;
};

void BM_AdvanceTweens(benchmark::State& state)
{
    Targets targets;
    Tweens::TweenSystem tweens(targets.harness.runtime());
    StartOurs(targets, tweens);
    for (auto _ : state)
    {
        tweens.Update();
        benchmark::DoNotOptimize(targets.values.data());
    }
    state.counters["tweens"] = tweens.TotalActive();
}
BENCHMARK(BM_AdvanceTweens)->Unit(benchmark::kMicrosecond);

// The goal: at most half of Tweeny's time.
void BM_TweensVersusTweeny(benchmark::State& state)
{
    Targets targets;
    Tweens::TweenSystem tweens(targets.harness.runtime());
    TweenyTweens peer(targets);
    StartOurs(targets, tweens);
    Bench::SideBySide(
        state, 0.5,
        [&]
        {
            tweens.Update();
            benchmark::DoNotOptimize(targets.values.data());
        },
        [&]
        {
            peer.Step();
            benchmark::DoNotOptimize(targets.values.data());
        });
}
BENCHMARK(BM_TweensVersusTweeny)->Unit(benchmark::kMicrosecond);

// For scale: the floor a frame of these tweens could reach (no goal).
void BM_TweensVersusPlainLoop(benchmark::State& state)
{
    Targets targets;
    Tweens::TweenSystem tweens(targets.harness.runtime());
    PlainLoop peer(targets);
    StartOurs(targets, tweens);
    Bench::SideBySide(
        state, 0.0,
        [&]
        {
            tweens.Update();
            benchmark::DoNotOptimize(targets.values.data());
        },
        [&]
        {
            peer.Step();
            benchmark::DoNotOptimize(targets.values.data());
        });
}
BENCHMARK(BM_TweensVersusPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace
