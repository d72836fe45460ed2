#include "composition/loading/BootstrapView.h"

#include "board/worlds/AssetBundleLoader.h"
#include "core/data/GameData.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Zoravel::Views
{
namespace
{

using ::testing::ElementsAre;
using ::testing::FloatEq;

// The loading scene on the shipped bundles, followed by an empty world chooser; the bar's fill
// is read once a frame, after Update.
class BootstrapViewTest : public ::testing::Test
{
protected:
    BootstrapViewTest()
    {
        Game::AssetBundleLoader::ResetInstance();
        Data::RegisterGameDataLoader(harness.runtime().loaders());
        harness.RegisterScene("Scenes/Loading", 0,
                              [this](Engine::Scene& scene)
                              {
                                  Engine::GameObject& object = scene.CreateGameObject("Loading");
                                  bar = &object.AddComponent<Engine::UI::Image>();
                                  object.AddComponent<BootstrapView>().ProgressBar = *bar;
                              });
        harness.RegisterScene("Scenes/WorldChooser", 1, [](Engine::Scene&) {});
    }
    ~BootstrapViewTest() override { Game::AssetBundleLoader::ResetInstance(); }

    // Loads the loading scene and records the bar in every frame until the world chooser is up.
    std::vector<float> RunLoadingScene()
    {
        std::vector<float> fills;
        harness.LoadScene(0);
        while (harness.activeScene().name() != "WorldChooser" && fills.size() < 20)
        {
            harness.Step();
            if (harness.activeScene().name() == "Loading")
                fills.push_back(bar->fillAmount());
        }
        return fills;
    }

    Engine::Testing::Harness harness{{.assetsRoot = KX_ASSETS_DIR}};
    Engine::UI::Image* bar = nullptr;
};

TEST_F(BootstrapViewTest, BundlesFollowTheScreensQuality)
{
    Game::AssetBundleLoader& loader = Game::AssetBundleLoader::Instance();
    harness.runtime().device().SetScreenSize(768, 1024);
    EXPECT_THAT(BootstrapView::BundlesToLoad(loader), ElementsAre("splash-main", "splash.sd", "main"));
    harness.runtime().device().SetScreenSize(768, 1025);
    EXPECT_THAT(BootstrapView::BundlesToLoad(loader), ElementsAre("splash-main", "splash.hd", "main"));
}

TEST_F(BootstrapViewTest, TheBarFillsInEqualSharesOneItemAfterTheOtherThenTheWorldChooserOpens)
{
    harness.runtime().device().SetScreenSize(1080, 1920);
    // Each engine request is done at the end of the frame that asked for it, so every item shows
    // its share at 0 % for one frame; the bar is full before the world chooser starts loading.
    EXPECT_THAT(RunLoadingScene(),
                ElementsAre(FloatEq(0.0f), FloatEq(0.25f), FloatEq(0.5f), FloatEq(0.75f), FloatEq(1.0f)));
    EXPECT_EQ(harness.activeScene().name(), "WorldChooser");

    Game::AssetBundleLoader& loader = Game::AssetBundleLoader::Instance();
    for (const char* bundle : {"splash-main", "splash.hd", "main"})
        EXPECT_TRUE(loader.IsHeld(bundle)) << bundle;
    auto gameData = loader.GetAsset<Data::GameData>(BootstrapView::GameDataPath);
    ASSERT_NE(gameData, nullptr);

    // A restart within the run finds everything held and goes straight on.
    EXPECT_THAT(RunLoadingScene(), ElementsAre(FloatEq(1.0f)));
    EXPECT_EQ(harness.activeScene().name(), "WorldChooser");
    EXPECT_EQ(loader.GetAsset<Data::GameData>(BootstrapView::GameDataPath), gameData);
}

} // namespace
} // namespace Zoravel::Views
