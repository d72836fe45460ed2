#include "app/SteadyWorld.test.h"
#include "board/grid/ISnapGrid.h"
#include "board/spawning/ITileSpawner.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/store/IShopButton.h"
#include "board/store/IStoreView.h"
#include "board/tutorial/ITutorialOverlayController.h"
#include "board/tutorial/TutorialManager.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/views/ISharedOverlayView.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{

using namespace Zoravel;

// One data-change pass of the first-run tutorial in the running world: the save manager raises
// it on the tick after every save request, about once a second while hearts come in. The
// tutorial waits in the hidden half of its spawner step, the state a new player spends longest
// in, so every one of the pass's tests runs and none moves it on. A tutorial of its own is made
// beside the world's, over the world's services and a recording save manager that raises the
// change when told.
static void BM_TutorialDataChangePass(benchmark::State& state)
{
    App::Testing::SteadyWorld world;
    Di::Container& c = world.scene();
    Kestrix::Testing::RecordingSaveManager saves;
    saves.playerData.TutorialProgress = 3;
    saves.playerData.TutorialActive = false;
    saves.playerData.Slots = c.Resolve<Kestrix::SaveData::ISaveManager>().PlayerData().Slots;
    saves.playerData.CoinBalance = 10.0f;
    saves.playerData.MaxUnlockLevel = 11;

    Engine::Scene& scene = world.game().runtime().scenes().activeScene();
    auto& tutorial = scene.CreateGameObject("MeasuredTutorial").AddComponent<Tutorial::TutorialManager>();
    tutorial.Construct({c.Resolve<Kestrix::Analytics::IAnalyticsProvider>(), c.Resolve<Game::ISnapGrid>(),
                        c.Resolve<Game::ITileSpawner>(), c.Resolve<Game::TileSpawnProgress>(), saves,
                        c.Resolve<Data::GameData>(), c.Resolve<Kestrix::Views::ISharedOverlayView>(),
                        c.Resolve<UI::IShopButton>(), c.Resolve<Kestrix::Views::IStoreView>(),
                        c.Resolve<Tutorial::ITutorialOverlayController>("Start"), c.Resolve<Di::SignalBus>()});
    world.Frame();

    std::int64_t passes = 0;
    Engine::Testing::AllocationCounter counter;
    for (auto _ : state)
    {
        saves.RaiseDataChanged();
        ++passes;
    }
    state.counters["allocs_per_pass"] =
        passes > 0 ? static_cast<double>(counter.count()) / static_cast<double>(passes) : 0.0;
    if (saves.playerData.TutorialProgress != 3)
        state.SkipWithError("the measured pass moved the tutorial on");
}
BENCHMARK(BM_TutorialDataChangePass)->Unit(benchmark::kNanosecond);

} // namespace
