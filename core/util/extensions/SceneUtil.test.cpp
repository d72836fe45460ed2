/*
 * Exercises the SceneUtil list helpers and the UISlowlyRotate behaviour inside a harness scene.
 * The fixture registers one row template, binds both a factory and a pool to it, and exposes the
 * scene's "Content" transform as the parent under test. The tests fill that parent through
 * PopulateList, empty it through DespawnChildren and ClearChildren, and check order, scale and
 * child counts. The rotation test stands outside the fixture and builds its own harness.
 */
#include "core/util/extensions/SceneUtil.h"

#include "core/util/extensions/WithIndex.h"
#include "core/util/ui/UISlowlyRotate.h"
#include "platform/di/Container.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Kestrix::Util::Tests
{
namespace
{

using ::testing::ElementsAre;

// Keeps the text it was made from, so a test can tell which datum produced which row.
class Row final : public Engine::Behaviour
{
public:
    struct Factory final : Di::Factory<Row, std::string>
    {
    };
    struct Pool final : Di::Pool<Row, std::string>
    {
    };
    using InjectConstruct = Di::Deps<>;
    void Construct() {}
    void Construct(std::string text) { label = std::move(text); }
    void OnSpawned(std::string text) { label = std::move(text); }
    std::string label;
};

class SceneUtilTest : public ::testing::Test
{
protected:
    SceneUtilTest()
    {
        // The path is the one that both bindings below name, so factory and pool build from the
        // same template.
        harness.runtime().resources().RegisterTemplate("Prefabs/Row", [](Engine::GameObject& root)
                                                       { root.AddComponent<Row>(); });
        harness.RegisterScene("List", 0, [](Engine::Scene& scene) { scene.CreateGameObject("Content"); });
        harness.LoadScene(0);
        // The container is attached to the active scene, so the scene has to be loaded before this
        // point.
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.BindFactory<Row::Factory>().FromComponentInNewPrefabResource("Prefabs/Row");
        container.BindPool<Row::Pool>().FromComponentInNewPrefabResource("Prefabs/Row");
        container.Start();
        content = &harness.activeScene().Find("Content")->transform();
        // A parent scale other than one gives the unit-scale check its force: a row that kept its
        // world size under this parent would end with a local scale of 0.5 instead of 1.
        content->SetLocalScale({2.0f, 2.0f, 1.0f});
    }

    static std::vector<std::string> Labels(const std::vector<Row*>& rows)
    {
        std::vector<std::string> labels;
        for (Row* row : rows)
            labels.push_back(row->label);
        return labels;
    }

    // Declared before the container and so destroyed after it, because the container is attached
    // to this harness's runtime and scene.
    Engine::Testing::Harness harness;
    Di::Container container;
    Engine::Transform* content = nullptr;
};

TEST_F(SceneUtilTest, ListsAreMadeInDataOrderUnderTheParentAtUnitScaleAfterOnCreate)
{
    std::vector<std::string> seen;
    const std::vector<std::string> data = {"a", "b", "c"};
    std::vector<Row*> rows = SceneUtil::PopulateList(*content, data, container.Resolve<Row::Factory>(),
                                                     [&](Row& row)
                                                     {
                                                         // Not yet placed when onCreate runs.
                                                         EXPECT_NE(row.transform().parent(), content);
                                                         // The label is already set here, so a row is
                                                         // constructed before the callback sees it.
                                                         seen.push_back(row.label);
                                                     });
    EXPECT_THAT(Labels(rows), ElementsAre("a", "b", "c"));
    EXPECT_THAT(seen, ElementsAre("a", "b", "c"));
    for (auto [row, index] : WithIndex(rows))
    {
        // Compares addresses, so the child at position i must be the very row made from data[i],
        // not just one with an equal label.
        EXPECT_EQ(&content->GetChild(static_cast<int>(index)), &row->transform());
        EXPECT_EQ(row->transform().localScale(), Engine::Vector3::one());
    }

    // The three factory rows are still under the parent, which is why the count below is 3 + 3 =
    // 6.
    std::vector<Row*> pooled = SceneUtil::PopulateList(*content, data, container.Resolve<Row::Pool>());
    EXPECT_THAT(Labels(pooled), ElementsAre("a", "b", "c"));
    EXPECT_EQ(content->childCount(), 6);
}

TEST_F(SceneUtilTest, AnEmptyListMakesNothing)
{
    EXPECT_TRUE(
        SceneUtil::PopulateList(*content, std::vector<std::string>{}, container.Resolve<Row::Factory>())
            .empty());
    EXPECT_EQ(content->childCount(), 0);
}

TEST_F(SceneUtilTest, DespawnChildrenReturnsThePooledItemsAndClearChildrenDestroysTheRest)
{
    Row::Pool& pool = container.Resolve<Row::Pool>();
    SceneUtil::PopulateList(*content, std::vector<std::string>{"x", "y"}, pool);
    // A child that the pool did not make; it must not be counted among the two inactive items
    // checked below.
    content->gameObject().CreateChild("Spacer");
    SceneUtil::DespawnChildren(*content, pool);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.InactiveCount(), 2u);

    SceneUtil::ClearChildren(content->gameObject());
    // The count is read after a frame has run, so the test does not require the children to be
    // gone as soon as ClearChildren returns.
    harness.Step();
    EXPECT_EQ(content->childCount(), 0);
}

TEST(UISlowlyRotate, TurnsByItsRateEveryFrame)
{
    Engine::Testing::Harness harness;
    harness.RegisterScene("Spinner", 0,
                          [](Engine::Scene& scene) {
                              scene.CreateGameObject("Spinner").AddComponent<UISlowlyRotate>().rateInDegrees =
                                  2.0f;
                          });
    harness.LoadScene(0);
    // Taken before stepping, so the test measures the change and not the absolute angle: 3 frames
    // at 2 degrees each add 6.
    const float before = harness.activeScene().Find("Spinner")->transform().localEulerZ();
    harness.Step(3);
    EXPECT_FLOAT_EQ(harness.activeScene().Find("Spinner")->transform().localEulerZ(), before + 6.0f);
}

} // namespace
} // namespace Kestrix::Util::Tests
