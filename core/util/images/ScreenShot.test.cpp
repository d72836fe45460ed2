/*
 * Takes a screenshot of a harness scene on a 1080 by 1920 screen and checks the written PNG by its
 * pixels. Two sprite blocks are placed so that one lies inside the centred square and the other
 * wholly below it; the file is then read back, decoded and sampled for their colours. A second
 * test shows that TakeScreenshot throws when the scene has no camera.
 */
#include "core/util/images/ScreenShot.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace Kestrix::Util::Tests
{
namespace
{

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The sprite is 100 by 100 at one pixel per unit, so the block covers y - 50 to y + 50 in world
// units.
Engine::SpriteRenderer& Block(Engine::Scene& scene, const char* id, float y)
{
    auto& object = scene.CreateGameObject(id);
    object.transform().SetPosition({0.0f, y, 0.0f});
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(std::make_shared<Engine::Sprite>(id, Engine::Vector2(100.0f, 100.0f), 1.0f));
    return renderer;
}

TEST(ScreenShot, WritesTheCentredSquareOfTheScreenWidthAsPng)
{
    Engine::Testing::Harness harness;
    harness.runtime().device().SetScreenSize(1080, 1920);
    // Assigned while the scene is built and kept out here, because the expected colours are looked
    // up from them after the screenshot.
    std::shared_ptr<const Engine::Sprite> low, middle;
    harness.RegisterScene("Main", 0,
                          [&](Engine::Scene& scene)
                          {
                              auto& cameraObject = scene.CreateGameObject("Camera");
                              cameraObject.SetTag("MainCamera");
                              cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
                              // One world unit per pixel: screen row = world y + 960.
                              cameraObject.AddComponent<Engine::Camera>().SetOrthographicSize(960.0f);
                              // Its centre is at row -760 + 960 = 200, so even its top edge at 250
                              // stays below row 420, where the square begins.
                              low = Block(scene, "low", -760.0f).sprite();    // rows 150 to 250
                              middle = Block(scene, "middle", 0.0f).sprite(); // rows 910 to 1010
                          });
    harness.LoadScene(0);

    ScreenShot screenShot(harness.runtime());
    const std::string path = screenShot.TakeScreenshot();
    EXPECT_THAT(path, MatchesRegex(
                          ".*/screen_1080x1920_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\\.png"));
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), ::testing::Contains("Took screenshot to: " + path));

    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    Engine::Texture2D image(1, 1);
    // Asserted, because the pixel checks below mean nothing unless the file was decoded. The image
    // starts as 1 by 1, so the sizes that follow must come from the file.
    ASSERT_TRUE(image.LoadImage(bytes));
    ASSERT_EQ(image.width(), 1080);
    ASSERT_EQ(image.height(), 1080);
    // Image row 0 is screen row 420: the middle block sits at 910 to 1010, the low one is cut off.
    const Engine::Color32 middleColour = Engine::SoftwareRasterizer::SpriteColor(*middle);
    const Engine::Color32 lowColour = Engine::SoftwareRasterizer::SpriteColor(*low);
    // The screenshot is captured as RGB24, which has no alpha, so alpha is set to 255 on both
    // sides before comparing.
    auto opaque = [](Engine::Color32 c) { return Engine::Color32(c.r, c.g, c.b, 255); };
    // 960 - 420 = 540 is the centre of the middle block, which covers image rows 490 to 590.
    EXPECT_EQ(opaque(image.GetPixel32(540, 960 - 420)), opaque(middleColour));
    // 880 - 420 = 460 lies 30 rows below the block's lower edge, so a copy shifted down by more
    // than that fails here.
    EXPECT_NE(opaque(image.GetPixel32(540, 880 - 420)), opaque(middleColour));
    // The low block is 100 rows high, so steps of 20 cannot jump over it if it shows up in this
    // column.
    for (int y = 0; y < image.height(); y += 20)
        ASSERT_NE(opaque(image.GetPixel32(540, y)), opaque(lowColour)) << y;
}

TEST(ScreenShot, WithoutAMainCameraNothingIsWritten)
{
    Engine::Testing::Harness harness;
    // The builder adds no objects, so the scene has no camera to find.
    harness.RegisterScene("Main", 0, [](Engine::Scene&) {});
    harness.LoadScene(0);
    ScreenShot screenShot(harness.runtime());
    EXPECT_THROW(screenShot.TakeScreenshot(), std::logic_error);
}

} // namespace
} // namespace Kestrix::Util::Tests
