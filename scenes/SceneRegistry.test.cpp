/*
 * Runs the whole registration on a test runtime, then checks a sample of what it left behind:
 * scene names, a template, the layer order and the first scene.
 */
#include "scenes/SceneRegistry.h"

#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/SortingLayers.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

namespace Zoravel::Scenes
{
namespace
{

TEST(SceneRegistry, RegistersTheScenesTheGameOpensAndTheTemplatesItMakes)
{
    Engine::Testing::Harness harness;
    RegisterGameContent(harness.runtime());
    Engine::SceneManager& scenes = harness.runtime().scenes();
    // The same scene is looked up by its full path and by its last part alone.
    for (const char* scene : {"Scenes/WorldChooser", "WorldChooser"})
        EXPECT_TRUE(scenes.IsRegistered(scene)) << scene;
    EXPECT_TRUE(harness.runtime().resources().HasTemplate("AnimatedSplash"));
    const Engine::SortingLayers& layers = harness.runtime().module<Engine::Graphics>().sortingLayers();
    // Each layer is compared with the next one, so these four checks together fix the order of all
    // five.
    EXPECT_LT(layers.ValueOf("Background"), layers.ValueOf("Default"));
    EXPECT_LT(layers.ValueOf("Default"), layers.ValueOf("Animals"));
    EXPECT_LT(layers.ValueOf("Animals"), layers.ValueOf("Foreground"))
        << "a dragged tile goes over the others";
    EXPECT_LT(layers.ValueOf("Foreground"), layers.ValueOf("PopupUI"));
    // This load runs the builder registered under index 0; the scene's name is the last part of
    // "Scenes/Loading".
    harness.LoadScene(0);
    EXPECT_EQ(harness.activeScene().buildIndex(), 0) << "the loading scene comes first";
    EXPECT_EQ(harness.activeScene().name(), "Loading");
}

} // namespace
} // namespace Zoravel::Scenes
