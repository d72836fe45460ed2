/*
 * Checks the path from scene objects to finished pixels without a window. The fixture sets up a
 * headless harness with a 100 x 100 screen, three sorting layers and an orthographic camera, and
 * each fixture test adds its own sprites, canvases or effects. Some tests read the list from
 * CollectDrawables to check order, colour and geometry. Others render the camera into a
 * RenderTexture, and one of them carries the pixels on through Texture2D and a PNG file. The last
 * test needs no scene and checks a PNG round trip and refused data.
 */
#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <png.h>
#include <vector>

namespace Engine
{
namespace
{

// Reads a PNG file with libpng's own simple reader: what any PNG consumer would see.
struct DecodedPng
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Four bytes per pixel, rows from the top: (50, 50) in a 100 pixel wide image starts at byte
    // (50 * 100 + 50) * 4 = 20200. Nothing checks the range, so the caller must know that the read
    // succeeded.
    Color32 At(int x, int yFromTop) const
    {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Any failure gives a result with width and height 0 and no pixels, which callers must rule out
// before using At.
DecodedPng ReadPng(const std::filesystem::path& file)
{
    // libpng's simple reader needs the structure zeroed and the version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    DecodedPng result;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return result;
    // Set between the two read calls: the first fills in the file's own format, and changing it
    // asks the second to convert to 8-bit RGBA. PNG_IMAGE_SIZE depends on it too, so the buffer is
    // sized afterwards, 40000 bytes for 100 x 100.
    image.format = PNG_FORMAT_RGBA;
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows from the top, which is the layout At expects.
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr))
        return {};
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    return result;
}

// A camera showing world (-1, -1) to (1, 1) on a 100 x 100 target: 50 pixels per unit.
class ScreenshotTest : public ::testing::Test
{
protected:
    ScreenshotTest()
    {
        harness.runtime().device().SetScreenSize(100, 100);
        // Relative to "Default" these sort as -1, 0 and 1.
        harness.runtime().module<Graphics>().sortingLayers().SetLayers({"Background", "Default", "Animals"});
        GameObject& eye = scene().CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
        // The size is half the visible height, so 2 world units span 100 pixels.
        camera->SetOrthographicSize(1.0f);
        camera->SetBackgroundColor(Color::black());
    }

    Scene& scene() { return harness.activeScene(); }

    // Adds a square sprite that is 25 target pixels wide: 50 sprite pixels at 100 per unit make
    // 0.5 units, at 50 target pixels per unit.
    SpriteRenderer& Sprite(std::string id, Vector3 at, std::string layer, int order = 0)
    {
        GameObject& object = scene().CreateGameObject(id);
        object.transform().SetPosition(at);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        // The class name is qualified because inside the fixture the plain name means this helper
        // function.
        renderer.SetSprite(std::make_shared<Engine::Sprite>(id, Vector2{50.0f, 50.0f}, 100.0f));
        renderer.SetSortingLayerName(std::move(layer));
        renderer.SetSortingOrder(order);
        return renderer;
    }

    Testing::Harness harness;
    Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, HeadlessSceneRendersToAPngThatLibpngReads)
{
    // A 25-pixel sprite in the middle, a second one half over it but on a lower layer, and a
    // blue square in the camera canvas's upper-left corner.
    SpriteRenderer& animal = Sprite("animal", {0.0f, 0.0f, 0.0f}, "Animals");
    // Its centre lands at x = 50 + 0.25 * 50 = 62.5, so it spans 50 to 75 while the animal spans
    // 37.5 to 62.5. The order of 10 must not lift it over the animal, because the layer is
    // compared first.
    Sprite("ground", {0.25f, 0.0f, 0.0f}, "Background", 10).SetColor(Color::green());
    UI::Canvas& canvas = Testing::CreateCanvas(scene(), "CameraCanvas", UI::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(camera);
    UI::RectTransform& badge =
        Testing::CreateRect(canvas.gameObject(), "badge", {0.0f, 80.0f}, {20.0f, 20.0f});
    badge.gameObject().AddComponent<UI::Image>().SetColor(Color::blue());
    // Overlays sit on the screen, not in render textures.
    UI::Canvas& overlay = Testing::CreateCanvas(scene(), "ScreenCanvas");
    // It spans the whole screen, so if it were drawn into the target the colours sampled below
    // would change.
    Testing::CreateRect(overlay.gameObject(), "veil", {0.0f, 0.0f}, {100.0f, 100.0f})
        .gameObject()
        .AddComponent<UI::Image>();

    // The local pointer keeps the target alive for ReadPixels after the camera has let go of it.
    auto target = std::make_shared<RenderTexture>(100, 100, 24);
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture(nullptr);
    // RGB24 leaves alpha out of the file, and the reader then reports 255 for each pixel.
    Texture2D shot(100, 100, TextureFormat::RGB24);
    shot.ReadPixels(*target, 0, 0, 100, 100, 0, 0);
    const auto file = harness.runtime().application().temporaryCachePath() / "share.png";
    const auto bytes = shot.EncodeToPNG();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before ReadPng opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const DecodedPng png = ReadPng(file);
    // A failed read has width 0, so these must stop the test before At indexes an empty vector.
    ASSERT_EQ(png.width, 100);
    ASSERT_EQ(png.height, 100);
    // The animal keeps the white tint, so its pixels are exactly the colour derived from its id.
    const Color32 animalColour = SoftwareRasterizer::SpriteColor(*animal.sprite());
    EXPECT_EQ(png.At(50, 50), animalColour);
    // At x = 70 only the ground is present. Its green tint multiplies red and blue by 0, and a 1 x
    // 1 sprite is enough for the expected value because the colour depends on the id alone.
    EXPECT_EQ(png.At(70, 50),
              Color32(0, SoftwareRasterizer::SpriteColor(Engine::Sprite("ground", {1, 1})).g, 0));
    EXPECT_EQ(png.At(5, 5), Color32(0, 0, 255));
    EXPECT_EQ(png.At(95, 95), Color32(0, 0, 0));
}

TEST_F(ScreenshotTest, DrawListSortsByLayerOrderThenDistance)
{
    // Created in the reverse of the expected order, so creation order alone cannot make the test
    // pass.
    Sprite("front", {0.0f, 0.0f, 0.0f}, "Default", 2);
    Sprite("back", {0.0f, 0.0f, 0.0f}, "Default", 1);
    // The camera stands at z = -10, so this sprite is 9 units away and the next one 15; the
    // farther one has to come first.
    Sprite("near", {0.0f, 0.0f, -1.0f}, "Background");
    Sprite("far", {0.0f, 0.0f, 5.0f}, "Background");
    std::vector<std::string> order;
    for (const DrawItem& item : CollectDrawables(harness.runtime(), camera, true))
        order.push_back(item.sprite->id());
    EXPECT_EQ(order, (std::vector<std::string>{"far", "near", "back", "front"}));
}

TEST_F(ScreenshotTest, EffectsDrawJustAboveTheirSpriteAndFadeAsTheyAge)
{
    // World x = 0.5 is 25 pixels right of the middle, which puts the tile at (75, 50).
    SpriteRenderer& tile = Sprite("tile", {0.5f, 0.0f, 0.0f}, "Animals", 0);
    // The order of 2 leaves a gap above the tile's 0 where the particles have to fit.
    Sprite("cover", {0.0f, 0.0f, 0.0f}, "Animals", 2);
    GameObject& sparkle = scene().CreateGameObject("Sparkle");
    sparkle.transform().SetParent(&tile.transform(), false);
    ParticleSystem& effect = sparkle.AddComponent<ParticleSystem>();
    // Ten a second for one second should give about ten particles; the check asks only for more
    // than three, so it doesn't hang on exact emission times.
    effect.SetEmissionRateOverTime(10.0f);
    effect.SetStartColor(Color::red());
    harness.StepSeconds(1.0);
    ASSERT_GT(effect.particleCount(), 3);

    std::vector<DrawKind> kinds;
    std::vector<DrawItem> dots;
    for (const DrawItem& item : CollectDrawables(harness.runtime(), camera, true))
    {
        kinds.push_back(item.kind);
        if (item.kind == DrawKind::Particle)
            dots.push_back(item);
    }
    ASSERT_EQ(dots.size(), static_cast<std::size_t>(effect.particleCount()));
    // With a sprite at each end, the particles must lie above the tile and below the cover.
    EXPECT_EQ(kinds.front(), DrawKind::Sprite);
    EXPECT_EQ(kinds.back(), DrawKind::Sprite);
    // The oldest particle is the faintest, and every one stays near the tile (75, 50).
    EXPECT_LT(dots.front().color.a, dots.back().color.a);
    // Averaging two opposite corners gives the dot's centre, whatever its size or rotation.
    for (const DrawItem& dot : dots)
        EXPECT_LT(((dot.corners[0] + dot.corners[2]) * 0.5f - Vector2{75.0f, 50.0f}).magnitude(), 10.0f);

    // Stopping the emission alone would leave living particles in the list, so the clear is what
    // the loop below checks.
    effect.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    for (const DrawItem& item : CollectDrawables(harness.runtime(), camera, true))
        EXPECT_NE(item.kind, DrawKind::Particle);
}

TEST_F(ScreenshotTest, CanvasItemsCarryTheirPixelScaleAndSlicing)
{
    UI::Canvas& overlay = Testing::CreateCanvas(scene(), "ScreenCanvas");
    overlay.SetScaleFactor(2.0f);
    auto& panel = Testing::CreateRect(overlay.gameObject(), "panel", {0.0f, 0.0f}, {20.0f, 10.0f})
                      .gameObject()
                      .AddComponent<UI::Image>();
    panel.SetSprite(std::make_shared<Engine::Sprite>("panel", Vector2{8.0f, 8.0f}));
    panel.SetType(UI::Image::Type::Sliced);
    Testing::CreateRect(overlay.gameObject(), "label", {0.0f, 20.0f}, {30.0f, 10.0f})
        .gameObject()
        .AddComponent<UI::Text>()
        .SetText("<b>Hi</b>");
    const auto items = CollectDrawables(harness.runtime(), camera, true);
    // Just the image and the text give items, in the order they were created, so the indexes below
    // are fixed.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].sliced);
    EXPECT_FLOAT_EQ(items[0].pixelsPerUnit, 2.0f);
    // The bold tags are markup and must not reach the renderer as text.
    EXPECT_EQ(items[1].text, "Hi");
    EXPECT_FLOAT_EQ(items[1].pixelsPerUnit, 2.0f);
}

TEST_F(ScreenshotTest, AShiningGraphicGetsALightBandThatSweepsAcrossIt)
{
    UI::Canvas& overlay = Testing::CreateCanvas(scene(), "ScreenCanvas");
    auto& button = Testing::CreateRect(overlay.gameObject(), "button", {0.0f, 0.0f}, {40.0f, 10.0f})
                       .gameObject()
                       .AddComponent<UI::Image>();
    ShineEffect& shine = button.gameObject().AddComponent<ShineEffect>();
    // Gives the band's item, or nullopt when the graphic stands alone in the list. It uses EXPECT
    // because gtest's ASSERT macros return without a value and so cannot be used in a function
    // that returns one.
    const auto bandAt = [&]() -> std::optional<DrawItem>
    {
        const auto items = CollectDrawables(harness.runtime(), camera, true);
        EXPECT_GE(items.size(), 1u);
        if (items.size() < 2)
            return std::nullopt;
        EXPECT_EQ(items[1].sourceId, shine.instanceId()) << "drawn just over its graphic";
        return items[1];
    };
    std::vector<float> lefts;
    for (int i = 0; i < 4; ++i)
    {
        // A fifth of the 1.6 second period is 0.32 seconds, so the four samples span less than one
        // sweep and the band has no need to jump back between them.
        harness.StepSeconds(ShineEffect::Period / 5.0);
        if (const auto band = bandAt())
        {
            const auto graphic = CollectDrawables(harness.runtime(), camera, true)[0];
            // Corner 0 is on the left and corner 3 on the right, so the band must stay within its
            // graphic even where the sweep runs past an edge.
            EXPECT_GE(band->corners[0].x, graphic.corners[0].x);
            EXPECT_LE(band->corners[3].x, graphic.corners[3].x);
            EXPECT_LT(band->color.a, 1.0f);
            lefts.push_back(band->corners[0].x);
        }
    }
    // A list of fewer than two positions counts as sorted, so without this the next check could
    // pass on nothing.
    ASSERT_GE(lefts.size(), 2u);
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end())) << "moves one way within a sweep";

    shine.SetEnabled(false);
    EXPECT_EQ(CollectDrawables(harness.runtime(), camera, true).size(), 1u);
}

TEST_F(ScreenshotTest, TheWindowsRendererTakesOverWhenThereIsOne)
{
    // Stands in for a window's renderer: it paints every pixel white and returns true to report
    // that it has drawn the camera.
    class FillsWhite final : public IRenderBackend
    {
    public:
        bool RenderCamera(const Camera&, RenderTexture& target) override
        {
            std::fill(target.pixels().begin(), target.pixels().end(), Color32(255, 255, 255));
            return true;
        }
    };
    harness.runtime().module<Graphics>().SetBackend(std::make_shared<FillsWhite>());
    auto target = std::make_shared<RenderTexture>(8, 8);
    camera->SetTargetTexture(target);
    camera->Render();
    // The camera's background is black and the scene has no sprites, so white can come only from
    // the backend.
    EXPECT_EQ(target->GetPixel32(3, 3), Color32(255, 255, 255));
}

TEST(PngTest, DecodingRefusesDamagedDataAndKeepsTheTexture)
{
    Texture2D texture(2, 1);
    texture.SetPixel32(0, 0, Color32(10, 20, 30, 40));
    const auto bytes = texture.EncodeToPNG();
    // Starts at another size, so a width of 2 shows that loading resizes the texture.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(bytes));
    EXPECT_EQ(decoded.width(), 2);
    EXPECT_EQ(decoded.GetPixel32(0, 0), Color32(10, 20, 30, 40));

    // Half of the file still begins with a valid PNG signature, so it fails later in decoding than
    // the three stray bytes do.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    EXPECT_FALSE(decoded.LoadImage(truncated));
    EXPECT_FALSE(decoded.LoadImage(std::vector<std::uint8_t>{1, 2, 3}));
    // The width is still that of the last good load, so neither refusal touched the texture.
    EXPECT_EQ(decoded.width(), 2);
}

} // namespace
} // namespace Engine
