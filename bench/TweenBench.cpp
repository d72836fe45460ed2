// How long one frame of the tween system takes with the capacity the world scene asks for:
// 1,200 tweens running at once, a mix of moves, scales, fades and value tweens on live objects.
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Harness.h"
#include "platform/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

void BM_AdvanceTweens(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Engine::Testing::Harness harness;
    Tweens::TweenSystem tweens(harness.runtime());
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject& object = harness.activeScene().CreateGameObject("tile");
        auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
        // Endless back-and-forth loops, so every tween is still running in every measured frame.
        switch (i % 4)
        {
        case 0:
            tweens.LocalMove(object.transform(), {10.0f, 5.0f, 0.0f}, 1.0f)
                .SetLoops(-1, Tweens::LoopType::Yoyo);
            break;
        case 1:
            tweens.Scale(object.transform(), 1.1f, 0.1f).SetLoops(-1, Tweens::LoopType::Yoyo);
            break;
        case 2:
            tweens.Fade(sprite, 0.25f, 0.5f)
                .SetEase(Tweens::Ease::OutBack)
                .SetLoops(-1, Tweens::LoopType::Yoyo);
            break;
        default:
            tweens.Float(object, 0.0f, 1.0f, 2.0f, [&values, i](float v) { values[static_cast<std::size_t>(i)] = v; })
                .SetEase(Tweens::Ease::InExpo)
                .SetLoops(-1, Tweens::LoopType::Restart);
            break;
        }
    }
    // One frame so the tweens have started and the clock has a frame's delta.
    harness.Step();
    for (auto _ : state)
    {
        tweens.Update();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = tweens.TotalActive();
}

BENCHMARK(BM_AdvanceTweens)->Arg(1200)->Unit(benchmark::kMicrosecond);

} // namespace
