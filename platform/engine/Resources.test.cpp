/*
 * Tests loading by path, instantiating templates and loading from bundles, against real files
 * written under the harness runtime's own folders. The fixture registers one JSON loader that both
 * plain resources and bundles then use. Loads that finish later, and destroys, are checked by
 * stepping the harness one frame and looking again. A small behaviour records what it saw when it
 * woke, which shows the order of building, injecting and waking.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundles.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonAssetLoader.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextAsset.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;

struct WorldSet
{
    std::string name;
    int worlds = 0;
};

// Binary mode keeps "\n" as one byte, so a text asset can be compared exactly. The temporary
// stream closes at the end of the statement, so the file is complete before a test loads it.
void Write(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test
{
protected:
    ResourcesTest()
    {
        // Every test starts with this loader in place, which is why registering WorldSet once more
        // in a test is an error. at() throws on an absent key, so an incomplete record fails to
        // parse instead of getting default values.
        RegisterJsonLoader<WorldSet>(
            runtime().loaders(),
            [](const nlohmann::ordered_json& json) {
                return WorldSet{json.at("name").get<std::string>(), json.at("worlds").get<int>()};
            });
    }

    Runtime& runtime() { return harness.runtime(); }
    std::filesystem::path resources() { return runtime().resources().root(); }
    std::filesystem::path bundles() { return runtime().bundles().folder(); }

    Testing::Harness harness;
};

TEST_F(ResourcesTest, LoadsTypedRecordsOncePerPath)
{
    Write(resources() / "Data/World/WorldSet.json", R"({"name": "day", "worlds": 6})");
    Write(resources() / "Strings/en.txt", "HELLO,Hello\n");
    auto first = runtime().resources().Load<WorldSet>("Data/World/WorldSet");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "day");
    EXPECT_EQ(first->worlds, 6);
    // Compares the pointers, not the contents: the second load has to return the very record of
    // the first.
    EXPECT_EQ(runtime().resources().Load<WorldSet>("Data/World/WorldSet"), first);
    EXPECT_EQ(runtime().resources().Load<TextAsset>("Strings/en")->text, "HELLO,Hello\n");
}

TEST_F(ResourcesTest, MissingDamagedAndForeignPathsAreToldApart)
{
    // The JSON ends right after the colon, so the file opens but its parser throws. That separates
    // a damaged file from a missing one, which gives nullptr.
    Write(resources() / "Data/Broken.json", R"({"name": )");
    EXPECT_EQ(runtime().resources().Load<WorldSet>("Data/Missing"), nullptr);
    EXPECT_THROW(runtime().resources().Load<WorldSet>("Data/Broken"), std::runtime_error);
    EXPECT_THROW(runtime().resources().Load<WorldSet>("../outside"), std::invalid_argument);
    // No loader exists for int, and the type is looked up before the path or the cache, so this
    // throws although no such file was written here.
    EXPECT_THROW(runtime().resources().Load<int>("Data/World/WorldSet"), std::logic_error);
    EXPECT_THROW(RegisterJsonLoader<WorldSet>(runtime().loaders(), [](const auto&) { return WorldSet{}; }),
                 std::invalid_argument);
}

// Copies the state of its object at the moment of Awake. A test sets injected from outside, and
// awakeSawInjection then tells whether that happened before or after waking.
class Tile final : public Behaviour
{
public:
    bool awakeSawChild = false;
    bool injected = false;
    bool awakeSawInjection = false;

protected:
    void Awake() override
    {
        awakeSawChild = transform().Find("icon") != nullptr;
        awakeSawInjection = injected;
    }
};

TEST_F(ResourcesTest, TemplatesInstantiateUnderTheParentAndWakeAfterTheBuilder)
{
    runtime().resources().RegisterTemplate("Prefabs/AnimalTile",
                                           [](GameObject& root)
                                           {
                                               // The component goes on before the child on purpose:
                                               // without deferred awakening, Awake could run here
                                               // and would not find "icon" yet.
                                               root.AddComponent<Tile>();
                                               root.CreateChild("icon");
                                           });
    EXPECT_THROW(runtime().resources().RegisterTemplate("Prefabs/AnimalTile", [](GameObject&) {}),
                 std::invalid_argument);
    GameObject& board = harness.activeScene().CreateGameObject("Animals");

    GameObject& tile = runtime().resources().Instantiate("Prefabs/AnimalTile", board.transform());
    EXPECT_EQ(tile.name(), "AnimalTile(Clone)");
    EXPECT_EQ(tile.transform().parent(), &board.transform());
    EXPECT_TRUE(tile.GetComponent<Tile>()->awakeSawChild);

    // The container injects between building and waking.
    {
        // This outer deferral outlasts the one inside Instantiate, so the new tile is still asleep
        // when injected is set. It wakes when the block closes.
        DeferAwake deferred(runtime());
        GameObject& injectedTile = runtime().resources().Instantiate("Prefabs/AnimalTile");
        injectedTile.GetComponent<Tile>()->injected = true;
        EXPECT_EQ(&injectedTile.scene(), &harness.activeScene());
    }
    // The last tile found has to be the injected one: the first tile, under "Animals", woke with
    // injected still false.
    EXPECT_TRUE(harness.activeScene().FindComponents<Tile>().back()->awakeSawInjection);
    EXPECT_THROW(runtime().resources().Instantiate("Prefabs/Missing"), std::invalid_argument);
}

TEST_F(ResourcesTest, FailingTemplateLeavesNothingAwake)
{
    runtime().resources().RegisterTemplate("Prefabs/Broken",
                                           [](GameObject& root)
                                           {
                                               // The builder fails after adding a component, so
                                               // there is a half-built object to get rid of.
                                               root.AddComponent<Tile>();
                                               throw std::runtime_error("broken template");
                                           });
    EXPECT_THROW(runtime().resources().Instantiate("Prefabs/Broken"), std::runtime_error);
    // Instantiate only marks the broken object for destruction; the end of this frame removes it,
    // and the root count drops to zero.
    harness.Step();
    EXPECT_EQ(harness.activeScene().rootCount(), 0u);
}

TEST_F(ResourcesTest, BundlesLoadTheirAssetsThroughTheSameLoaders)
{
    // The manifest maps an asset name to a file relative to the bundle's own folder, here
    // "main/data/game.json".
    Write(bundles() / "main/manifest.json",
          R"({"assets": {"Assets/Data/Game/GameData.asset": "data/game.json"}})");
    Write(bundles() / "main/data/game.json", R"({"name": "game", "worlds": 2})");
    auto bundle = runtime().bundles().LoadFromFile("main");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(runtime().bundles().LoadFromFile("main"), bundle);
    // The name is registered in mixed case and asked for in lower case, so the lookup has to
    // ignore case.
    EXPECT_TRUE(bundle->Contains("assets/data/game/gamedata.asset"));
    auto data = bundle->LoadAsset<WorldSet>("Assets/Data/Game/GameData.asset");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->worlds, 2);
    EXPECT_EQ(bundle->LoadAsset<WorldSet>("Assets/Nothing.asset"), nullptr);

    // Unloading with false ends the bundle but not the assets already handed out: data stays
    // readable below, while the same LoadAsset call now gives nullptr.
    bundle->Unload(false);
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_EQ(runtime().bundles().Find("main"), nullptr);
    EXPECT_EQ(data->name, "game");
    EXPECT_EQ(bundle->LoadAsset<WorldSet>("Assets/Data/Game/GameData.asset"), nullptr);
}

TEST_F(ResourcesTest, AsyncBundleAndAssetLoadsCompleteAtTheEndOfTheFrame)
{
    Write(bundles() / "splash.sd/manifest.json", R"({"assets": {"Assets/Set.asset": "set.json"}})");
    Write(bundles() / "splash.sd/set.json", R"({"name": "set", "worlds": 1})");
    auto request = runtime().bundles().LoadFromFileAsync("splash.sd");
    EXPECT_FALSE(request->isDone());
    harness.Step();
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->assetBundle(), nullptr);

    // The asset request is made between two frames, so it needs a frame end of its own: one Step
    // for the bundle and a second for the asset.
    auto asset = request->assetBundle()->LoadAssetAsync<WorldSet>("Assets/Set.asset");
    EXPECT_FALSE(asset->isDone());
    harness.Step();
    ASSERT_TRUE(asset->isDone());
    EXPECT_EQ(asset->asset()->name, "set");
}

TEST_F(ResourcesTest, BadBundlesAreRefusedWithAnError)
{
    Write(bundles() / "damaged/manifest.json", R"({"assets": )");
    // From the folder "escaping", "../../secret.json" climbs out of the bundle folder, so the
    // whole bundle is refused when it is opened, before the asset is asked for.
    Write(bundles() / "escaping/manifest.json", R"({"assets": {"a": "../../secret.json"}})");
    for (const char* name : {"missing", "damaged", "escaping", "../main", ""})
        EXPECT_EQ(runtime().bundles().LoadFromFile(name), nullptr) << name;
    // Five names give five errors, one each. The count is taken before the async request below, so
    // that one is not included.
    EXPECT_EQ(harness.Messages(LogType::Error).size(), 5u);
    auto request = runtime().bundles().LoadFromFileAsync("missing");
    harness.Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->assetBundle(), nullptr);
}

} // namespace
} // namespace Engine
