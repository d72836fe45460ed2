#include "board/grid/AnimalTile.h"
#include "board/tutorial/TutorialFixture.test.h"
#include "board/tutorial/TutorialOverlay.h"
#include "board/tutorial/TutorialOverlayController.h"
#include "board/store/StoreItemView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Tutorial::Tests
{
namespace
{

// The board's world is the screen moved by half of it: a 1080 x 1920 screen under a camera of
// orthographic size 960 at the origin.
Engine::Vector3 Screen(Engine::Vector3 world)
{
    return {world.x + 540.0f, world.y + 960.0f, 0.0f};
}

// Each step object gets a hole; the real fitting of the first-run steps is bound.
FirstRunOptions WithHoles()
{
    FirstRunOptions options;
    options.bindOverlay = [](Di::Container& c)
    { c.Bind<ITutorialOverlayController>().To<TutorialOverlayController>().AsSingle().WithId("Start"); };
    options.scene = [](Engine::Scene& scene)
    {
        for (const auto& step : scene.FindComponent<TutorialManager>(true)->TutorialSteps)
        {
            Engine::GameObject& hole = Engine::UI::RectTransform::Create(*step, "TutorialOverlay").gameObject();
            hole.AddComponent<Engine::UI::Image>().SetEnabled(false);
            hole.AddComponent<Engine::UI::Mask>();
            hole.AddComponent<TutorialOverlay>();
        }
    };
    return options;
}

struct Hole
{
    Engine::Vector3 position;
    Engine::Vector2 size;
    bool shown;
};

Hole HoleOf(const FirstRunWorld& world, int step)
{
    const auto* overlay = world.tutorial->TutorialSteps[static_cast<std::size_t>(step)]
                              ->GetComponentInChildren<TutorialOverlay>(true);
    return {overlay->transform().position(), Engine::UI::RectTransform::Of(overlay->gameObject()).sizeDelta(),
            overlay->GetComponent<Engine::UI::Image>()->enabled()};
}

void ExpectHole(const Hole& hole, Engine::Vector3 position, Engine::Vector2 size, const char* step)
{
    EXPECT_TRUE(hole.shown) << step;
    EXPECT_NEAR(hole.position.x, position.x, 0.01f) << step;
    EXPECT_NEAR(hole.position.y, position.y, 0.01f) << step;
    EXPECT_NEAR(hole.size.x, size.x, 0.01f) << step;
    EXPECT_NEAR(hole.size.y, size.y, 0.01f) << step;
}

// The box over the first mark's picture and the bundle resting on the slot nearest to it.
Engine::Bounds BundleBox(const FirstRunWorld& world, const Engine::GameObject& mark)
{
    const Engine::Vector3 markAt = mark.transform().position();
    const auto slot = world.w.board->TryFindNearest(markAt, true);
    const Game::AnimalTile& tile = *world.w.board->Slots().at(slot->Index);
    const Engine::Vector3 art = tile.ContainerSprite->sprite()->bounds().size;
    const Engine::Vector3 p = slot->Pos;
    Engine::Bounds box({markAt.x, markAt.y, 0.0f}, {256.0f, 256.0f, 0.0f});
    box.Encapsulate({p.x - art.x / 2, p.y, 0.0f});
    box.Encapsulate({p.x + art.x / 2, p.y + art.y, 0.0f});
    return box;
}

TEST(TutorialOverlayController, FitsEachStepsHoleOverItsTargetWithItsFactor)
{
    FirstRunWorld world(WithHoles());
    auto& data = world.data();

    // Step 0: the first mark and its bundle, the height grown by 1.3.
    const Engine::Bounds first = BundleBox(world, *world.w.board->FirstTilePos());
    ExpectHole(HoleOf(world, 0), Screen(first.center), {first.size.x, first.size.y * 1.3f}, "step 0");

    data.OpenedBundleCount = 1;
    world.Change();
    const Engine::Bounds second = BundleBox(world, *world.w.board->SecondTilePos());
    ExpectHole(HoleOf(world, 1), Screen(second.center), {second.size.x, second.size.y * 1.3f}, "step 1");

    // Step 2: both bundles together.
    data.OpenedBundleCount = 2;
    world.Change();
    Engine::Bounds both = first;
    both.Encapsulate(second.min());
    both.Encapsulate(second.max());
    ExpectHole(HoleOf(world, 2), Screen(both.center), {both.size.x, both.size.y * 1.3f}, "step 2");

    // Step 4: the store button's rectangle, grown by 1.1 and then by 1.2.
    data.TutorialProgress = 3;
    data.MaxUnlockLevel = world.w.gameData.StoreUnlockThreshold;
    data.CoinBalance = 1000.0f;
    world.Change();
    ASSERT_EQ(world.ShownStep(), 4);
    ExpectHole(HoleOf(world, 4), {130.0f, 150.0f, 0.0f}, {170.0f * 1.1f * 1.2f, 170.0f * 1.1f * 1.2f}, "step 4");

    // Step 5: the level-2 row only, grown by 1.1 and no more; with no such row the hole stays.
    world.shopButton->onClick().Invoke();
    EXPECT_FALSE(HoleOf(world, 5).shown) << "no store row is tagged yet";
    Engine::GameObject& canvas = world.journal->transform().parent()->gameObject();
    for (int level : {1, 2, 3})
    {
        Engine::UI::RectTransform& row = Engine::UI::RectTransform::Create(canvas, "Row" + std::to_string(level));
        row.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        row.SetAnchoredPosition({0.0f, 200.0f * static_cast<float>(level)});
        row.SetSizeDelta({1000.0f, 180.0f});
        row.gameObject().SetTag(TutorialObjects::Tag);
        row.gameObject().AddComponent<Kestrix::Views::StoreItemView>().level = level;
    }
    world.w.harness->Step();
    world.store.Update();
    ExpectHole(HoleOf(world, 5), {540.0f, 960.0f + 400.0f, 0.0f}, {1100.0f, 198.0f}, "step 5");
}

TEST(TutorialOverlayController, LeavesTheDarkLayerAloneWithoutAHoleOrATargetAndNamesAnUnknownStep)
{
    FirstRunWorld world(WithHoles());
    auto& controller = world.w.container.Resolve<ITutorialOverlayController>("Start");
    const Hole before = HoleOf(world, 0);

    // A step object without a hole: nothing to fit.
    Engine::GameObject& plain = world.w.harness->activeScene().CreateGameObject("PlainStep");
    controller.ApplyOverlay(plain, 0);

    // An index no step has: logged, nothing fitted.
    controller.ApplyOverlay(*world.tutorial->TutorialSteps[0], 9);
    EXPECT_THAT(world.w.harness->Messages(Engine::LogType::Log), ::testing::Contains("Tutorial step 9 is not supported"));
    const Hole after = HoleOf(world, 0);
    EXPECT_EQ(after.position, before.position);
    EXPECT_EQ(after.size, before.size);
}

} // namespace
} // namespace Zoravel::Tutorial::Tests
