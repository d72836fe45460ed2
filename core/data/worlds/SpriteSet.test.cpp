/*
 * Checks the sprite look-up on a hand-built set, then the manager's announcements inside a harness
 * scene.
 */
#include "core/data/worlds/SpriteSet.h"

#include "core/data/worlds/SpriteManager.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kestrix::Data::Tests
{
namespace
{

using Zoravel::Game::WorldId;

TEST(SpriteSet, TheFirstEntryOfSlotAndWorldWinsAndMissingOrEmptyOnesKeepTheFallback)
{
    SpriteSet set;
    // Two entries share Bundle and World2 to show that order decides; the Gift entry matches but
    // names no sprite, which has to act like no entry.
    set.SpriteList = {
        {SpriteId::Bundle, WorldId::World2, "night_bundle"},
        {SpriteId::Bundle, WorldId::World2, "later_night_bundle"},
        {SpriteId::Gift, WorldId::World2, ""},
        {SpriteId::Nest, WorldId::World1, "day_nest"},
    };
    EXPECT_EQ(set.GetSprite(SpriteId::Bundle, WorldId::World2, "shown"), "night_bundle");
    EXPECT_EQ(set.GetSprite(SpriteId::Bundle, WorldId::World3, "shown"), "shown");     // other world
    EXPECT_EQ(set.GetSprite(SpriteId::Gift, WorldId::World2, "shown"), "shown");       // empty sprite
    EXPECT_EQ(set.GetSprite(SpriteId::FreeBundle, WorldId::World2, "shown"), "shown"); // no entry
}

TEST(SpriteManager, AppliesItsSetWhenTheSceneStartsAndOnRequest)
{
    auto set = std::make_shared<SpriteSet>();
    // Declared before the harness, so it is destroyed after it and outlives the scene whose
    // listener writes to it.
    std::vector<const SpriteSet*> seen;
    Engine::Testing::Harness harness;
    Util::SpriteManager* manager = nullptr;
    harness.RegisterScene(
        "World", 0,
        [&](Engine::Scene& scene)
        {
            manager = &scene.CreateGameObject("Sprites").AddComponent<Util::SpriteManager>();
            // The set and the listener are both in place while the scene is being built, so the
            // announcement made by Start is not missed.
            manager->CurrentSpriteSet = set;
            manager->OnSpriteSetChanged().Add([&](const SpriteSet* s) { seen.push_back(s); }).Release();
        });
    harness.LoadScene(0);
    harness.Step();
    EXPECT_THAT(seen, testing::ElementsAre(set.get()));
    manager->UpdateSpriteSet();
    // The same pointer arrives twice, because the manager announces on each request without
    // comparing against the last set.
    EXPECT_THAT(seen, testing::ElementsAre(set.get(), set.get()));
}

} // namespace
} // namespace Kestrix::Data::Tests
