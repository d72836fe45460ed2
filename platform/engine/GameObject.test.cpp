/*
 * Checks how objects, components and transforms are found, placed and reparented, with a fresh
 * harness for each test. Components carry small numbers, and Ids turns search results into those
 * numbers, so an assertion shows which components were found and in what order. Some objects are
 * switched off to tell searches that skip inactive objects from those that include them.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;

// Has no link to Component, so a search by this type has to look through to the concrete class's
// other base.
struct IClickable
{
    virtual ~IClickable() = default;
    virtual int Id() const = 0;
};

class Button final : public Behaviour, public IClickable
{
public:
    explicit Button(int id) : id_(id) {}
    int Id() const override { return id_; }

private:
    int id_;
};

class Label final : public Component
{
};

// Keeps the order of the search result, so ElementsAre on the numbers also checks hierarchy order.
// The pointers must not be null.
std::vector<int> Ids(const std::vector<IClickable*>& found)
{
    std::vector<int> ids;
    for (auto* each : found)
        ids.push_back(each->Id());
    return ids;
}

class GameObjectTest : public ::testing::Test
{
protected:
    Scene& scene() { return harness.activeScene(); }
    Testing::Harness harness;
};

TEST_F(GameObjectTest, ComponentsAreFoundByInterfaceInOrder)
{
    GameObject& object = scene().CreateGameObject("panel");
    object.AddComponent<Button>(1);
    object.AddComponent<Label>();
    object.AddComponent<Button>(2);
    ASSERT_NE(object.GetComponent<IClickable>(), nullptr);
    EXPECT_EQ(object.GetComponent<IClickable>()->Id(), 1);
    EXPECT_THAT(Ids(object.GetComponents<IClickable>()), ElementsAre(1, 2));
    EXPECT_EQ(object.GetComponent<Transform>(), &object.transform());
    EXPECT_EQ(object.GetComponent<Behaviour>(), object.GetComponent<Button>());
}

TEST_F(GameObjectTest, ChildAndParentSearchesHonourInactiveObjects)
{
    GameObject& root = scene().CreateGameObject("root");
    GameObject& a = root.CreateChild("a");
    GameObject& hidden = a.CreateChild("hidden");
    GameObject& b = root.CreateChild("b");
    hidden.AddComponent<Button>(1);
    b.AddComponent<Button>(2);
    Label& label = hidden.AddComponent<Label>();
    hidden.SetActive(false);

    // Depth first the order is root, a, hidden, b. Skipping hidden leaves button 2 as the first
    // match, while passing true reaches button 1 before it.
    EXPECT_EQ(root.GetComponentInChildren<IClickable>()->Id(), 2);
    EXPECT_EQ(root.GetComponentInChildren<IClickable>(true)->Id(), 1);
    EXPECT_THAT(Ids(root.GetComponentsInChildren<IClickable>()), ElementsAre(2));
    EXPECT_THAT(Ids(root.GetComponentsInChildren<IClickable>(true)), ElementsAre(1, 2));
    // The search begins at the label's own object, whose button 1 is passed over because that
    // object is inactive; a and root have no button yet, so nothing is found.
    EXPECT_EQ(label.GetComponentInParent<Button>(), nullptr);
    EXPECT_EQ(label.GetComponentInParent<Button>(true)->Id(), 1);
    root.AddComponent<Button>(3);
    EXPECT_EQ(label.GetComponentInParent<Button>()->Id(), 3);
}

TEST_F(GameObjectTest, SceneLooksUpActiveObjectsByNamePathAndTagInHierarchyOrder)
{
    GameObject& canvas = scene().CreateGameObject("CameraCanvas");
    GameObject& panel = canvas.CreateChild("panel");
    GameObject& button = panel.CreateChild("button");
    GameObject& other = scene().CreateGameObject("other");
    GameObject& otherButton = other.CreateChild("button");
    GameObject& hidden = scene().CreateGameObject("hidden");
    hidden.SetActive(false);
    button.SetTag("Tutorial");
    otherButton.SetTag("Tutorial");
    hidden.SetTag("Tutorial");

    struct Case
    {
        const char* query;
        GameObject* expected;
    };
    // A query may start matching at any depth, and the first hit in hierarchy order wins, so
    // "button" gives the one under CameraCanvas. A leading slash ties the first name to a root,
    // which is why "/panel/button" finds nothing although "panel/button" does. An inactive object
    // is not found even by its exact name.
    const Case cases[] = {
        {"button", &button},
        {"panel/button", &button},
        {"CameraCanvas/panel/button", &button},
        {"/CameraCanvas/panel", &panel},
        {"/panel/button", nullptr},
        {"other/button", &otherButton},
        {"hidden", nullptr},
        {"missing", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene().Find(c.query), c.expected) << c.query;

    EXPECT_THAT(scene().FindGameObjectsWithTag("Tutorial"), ElementsAre(&button, &otherButton));
    hidden.AddComponent<Label>();
    EXPECT_EQ(scene().FindComponents<Label>().size(), 0u);
    EXPECT_EQ(scene().FindComponents<Label>(true).size(), 1u);
}

TEST_F(GameObjectTest, SurvivorsAreFoundAfterTheActiveScene)
{
    GameObject& kept = scene().CreateGameObject("kept");
    kept.AddComponent<Button>(9);
    harness.runtime().scenes().DontDestroyOnLoad(kept);
    scene().CreateGameObject("local").AddComponent<Button>(4);
    auto& scenes = harness.runtime().scenes();
    EXPECT_EQ(scenes.Find("kept"), &kept);
    // Button 9 was created first but comes last, because its object has left the active scene,
    // which is searched before the survivors.
    EXPECT_THAT(Ids(scenes.FindObjectsOfType<IClickable>()), ElementsAre(4, 9));

    GameObject& child = kept.CreateChild("child");
    // The child isn't a root, so the request is turned down with a warning and it stays under
    // kept.
    scenes.DontDestroyOnLoad(child);
    EXPECT_EQ(&child.transform().parent()->gameObject(), &kept);
    EXPECT_THAT(harness.Messages(LogType::Warning), ElementsAre(::testing::HasSubstr("only works for root")));
}

TEST_F(GameObjectTest, TransformComputesWorldPlacementThroughParents)
{
    GameObject& parent = scene().CreateGameObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalEulerZ(90);
    GameObject& child = parent.CreateChild("child");
    child.transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0), then moved
    // to (10, 2, 0). The tolerance is needed because a quarter turn isn't exact in floating point.
    const Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, 2.0f, 1e-5f);
    // The same steps backwards: (10, -4, 0) less the parent's position is (0, -4, 0), turned by
    // -90 degrees (-4, 0, 0), halved (-2, 0, 0).
    child.transform().SetPosition({10, -4, 0});
    EXPECT_NEAR(child.transform().localPosition().x, -2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.transform().eulerZ(), 90.0f);
    EXPECT_EQ(child.transform().lossyScale(), Vector3(2, 2, 1));
}

TEST_F(GameObjectTest, SetParentKeepsWorldOrLocalPlacement)
{
    struct Case
    {
        bool worldPositionStays;
        Vector3 localPosition;
        Vector3 localScale;
    };
    // Staying in place, (3, 1) under a parent at 8 with scale 2 becomes ((3 - 8) / 2, 1 / 2) =
    // (-2.5, 0.5), with scale 1 / 2. Otherwise the local values are kept and the object moves in
    // the world, here to (14, 2).
    const Case cases[] = {
        {true, {-2.5f, 0.5f, 0}, {0.5f, 0.5f, 1}},
        {false, {3, 1, 0}, {1, 1, 1}},
    };
    for (const auto& c : cases)
    {
        GameObject& parent = scene().CreateGameObject("parent");
        parent.transform().SetLocalPosition({8, 0, 0});
        parent.transform().SetLocalScale({2, 2, 1});
        GameObject& object = scene().CreateGameObject("object");
        object.transform().SetLocalPosition({3, 1, 0});
        object.transform().SetParent(&parent.transform(), c.worldPositionStays);
        EXPECT_EQ(object.transform().localPosition(), c.localPosition) << c.worldPositionStays;
        EXPECT_EQ(object.transform().localScale(), c.localScale) << c.worldPositionStays;
        EXPECT_EQ(object.transform().parent(), &parent.transform());
        EXPECT_EQ(scene().rootCount(), 1u);
        // Takes the child object along at the end of the frame, so the second case starts without
        // leftovers and its rootCount of 1 holds.
        Destroy(parent);
        harness.Step();
    }
}

TEST_F(GameObjectTest, ChildrenKeepOrderAndSiblingIndexMovesThem)
{
    GameObject& root = scene().CreateGameObject("root");
    root.CreateChild("a");
    root.CreateChild("b");
    GameObject& c = root.CreateChild("c");
    const auto names = [&]
    {
        std::string text;
        for (int i = 0; i < root.transform().childCount(); ++i)
            text += root.transform().GetChild(i).gameObject().name();
        return text;
    };
    EXPECT_EQ(names(), "abc");
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // An index past the end is cut to the last place, here 2.
    c.transform().SetSiblingIndex(99);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(c.transform().GetSiblingIndex(), 2);
    EXPECT_EQ(root.transform().Find("b"), &root.transform().GetChild(1));
    c.CreateChild("deep");
    EXPECT_EQ(root.transform().Find("c/deep")->gameObject().name(), "deep");
    EXPECT_EQ(root.transform().Find("c/none"), nullptr);
    // The children a, b and c become roots beside root itself, which makes 4; deep stays under c.
    root.transform().DetachChildren();
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_EQ(scene().rootCount(), 4u);
}

TEST_F(GameObjectTest, ReparentingUnderItsOwnDescendantIsRefused)
{
    GameObject& root = scene().CreateGameObject("root");
    GameObject& child = root.CreateChild("child");
    // Would make a loop of parents. Both links stay as they were and one error is logged.
    root.transform().SetParent(&child.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().parent(), &root.transform());
    EXPECT_EQ(harness.Messages(LogType::Error).size(), 1u);
}

TEST_F(GameObjectTest, HasChangedIsSetByChangesOfTheObjectOrItsParents)
{
    GameObject& root = scene().CreateGameObject("root");
    GameObject& child = root.CreateChild("child");
    root.transform().SetHasChanged(false);
    child.transform().SetHasChanged(false);
    child.transform().SetLocalScale({2, 2, 2});
    EXPECT_TRUE(child.transform().hasChanged());
    // A change spreads down to children, not up to parents.
    EXPECT_FALSE(root.transform().hasChanged());
    child.transform().SetHasChanged(false);
    root.transform().SetLocalPosition({1, 1, 0});
    EXPECT_TRUE(child.transform().hasChanged());
}

TEST_F(GameObjectTest, MovingUnderAnInactiveParentDeactivatesInHierarchy)
{
    GameObject& hidden = scene().CreateGameObject("hidden");
    hidden.SetActive(false);
    GameObject& object = scene().CreateGameObject("object");
    Button& button = object.AddComponent<Button>(1);
    EXPECT_TRUE(button.isActiveAndEnabled());
    // The object's own active flag doesn't change here; the new parent alone turns the button off,
    // and leaving it turns the button on again.
    object.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(object.activeInHierarchy());
    EXPECT_FALSE(button.isActiveAndEnabled());
    object.transform().SetParent(nullptr);
    EXPECT_TRUE(button.isActiveAndEnabled());
}

} // namespace
} // namespace Engine
