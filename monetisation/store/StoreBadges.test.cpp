/*
 * Checks two components that change what a scene object shows: the sale badge, which follows a
 * remote setting, and the swapper, which replaces an image's sprite while its product is bought or
 * on trial. Objects are created inactive, given their services and fields, and then activated, so
 * they wake fully set up. The tests then change settings or saves, raise the update and read the
 * object's active flag or sprite. Both components are also destroyed and sent one more update,
 * which must not reach them.
 */
#include "core/data/worlds/SpriteSet.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/views/IconSprite.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "monetisation/store/IAPImageSwapper.h"
#include "monetisation/store/SaleGraphic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Zoravel::UI
{
namespace
{

using Game::WorldId;
using Kestrix::Data::PurchaseData;
using Kestrix::Data::SpriteId;

// A scene object that wakes only once its component has its services, as the scene's container
// injects before anything wakes.
template <class T>
T& AddInjected(Engine::Scene& scene, const char* name, typename T::Services services,
               Engine::GameObject** objectOut = nullptr)
{
    Engine::GameObject& object = scene.CreateGameObject(name);
    // Has to come before the component is added. SaleGraphic, for one, gives up in OnEnable when
    // it has no services, so waking early would leave it without a subscription. The caller
    // activates the object when it is ready.
    object.SetActive(false);
    // The swapper works on an Image, so that is put in place first, with a sprite that stands for
    // the art before any swap.
    if constexpr (std::is_same_v<T, IAPImageSwapper>)
        object.AddComponent<Engine::UI::Image>().SetSprite(Kestrix::Views::IconSprite("plain_art"));
    auto& component = object.AddComponent<T>();
    component.Construct(services);
    if (objectOut != nullptr)
        *objectOut = &object;
    return component;
}

TEST(SaleGraphic, ShowsExactlyWhileTheSaleIsOnAndKeepsListeningWhileHidden)
{
    Kestrix::Util::Ads::Mediation::Testing::SceneHarness harness;
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Engine::GameObject* badge = nullptr;
    AddInjected<Views::SaleGraphic>(harness.activeScene(), "SaleBadge", {remote.settings()}, &badge);

    // The first enabling subscribes and refreshes at once; with no sale on, the refresh switches
    // the object off again within this very call.
    badge->SetActive(true);
    EXPECT_FALSE(badge->activeSelf()) << "the built-in default is no sale";

    // Refresh reactivates the object, which runs OnEnable a second time. The connection already
    // exists, so it returns without subscribing twice.
    remote.SetAndActivate({{"SaleEnabled", "true"}});
    EXPECT_TRUE(badge->activeSelf()) << "an update reaches the badge while it is hidden";

    remote.SetAndActivate({{"SaleEnabled", "false"}});
    EXPECT_FALSE(badge->activeSelf());

    remote.SetAndActivate({{"SaleEnabled", "not a bool"}});
    EXPECT_FALSE(badge->activeSelf()) << "an unreadable value reads as the default";

    // The badge holds its subscription in a scoped connection, which ends when the component is
    // destroyed. The frame step lets that happen before the next update.
    Engine::Destroy(*badge);
    harness.Step(1);
    remote.SetAndActivate({{"SaleEnabled", "true"}}); // nothing may reach the destroyed badge
}

// A swapper of the bundle upgrade's art with one entry in its set, started as the scene starts it.
Engine::GameObject& AddSwapper(Engine::Testing::Harness& harness,
                               Kestrix::Testing::RecordingSaveManager& saves,
                               Kestrix::Data::SpriteValue entry)
{
    auto set = std::make_shared<Kestrix::Data::SpriteSet>();
    set->SpriteList.push_back(std::move(entry));
    Engine::GameObject* object = nullptr;
    auto& swapper = AddInjected<IAPImageSwapper>(harness.activeScene(), "Art", {saves}, &object);
    // The object is still inactive here, so these fields are set before the swapper wakes.
    swapper.PurchaseId = PurchaseData::Id::BetterBundle1;
    swapper.SwappedSpriteSet = set;
    swapper.SpriteId = SpriteId::FreeBundle;
    object->SetActive(true);
    swapper.Initialize(); // as the scene's container does once the scene is awake
    harness.Step(1);
    return *object;
}

// One row of the table: which of the two ways makes the product active, the set's single entry,
// and the sprite expected after the update.
struct SwapCase
{
    const char* name;
    bool bought;
    bool trialRunning;
    WorldId entryWorld;
    const char* entrySprite;
    const char* expected;
};

class IAPImageSwapperTest : public ::testing::TestWithParam<SwapCase>
{
};

TEST_P(IAPImageSwapperTest, ShowsTheSetsArtOnlyWhileTheProductIsActive)
{
    const SwapCase& c = GetParam();
    Kestrix::Util::Ads::Mediation::Testing::SceneHarness harness;
    Kestrix::Testing::RecordingSaveManager saves;
    // The entry counts only for the current world. OtherWorldsEntry carries World1, so it keeps
    // plain_art although the product is bought.
    saves.settings.SetCurrentWorld(WorldId::World2);

    Engine::GameObject& object =
        AddSwapper(harness, saves, {SpriteId::FreeBundle, c.entryWorld, c.entrySprite});
    // Looks the sprite up on each call, because the swap replaces it between the two checks.
    const auto shown = [&] { return std::string(object.GetComponent<Engine::UI::Image>()->sprite()->id()); };
    EXPECT_EQ(shown(), "plain_art") << "nothing is active at start";

    if (c.bought)
        saves.settings.PurchaseStatus[PurchaseData::Id::BetterBundle1] = true;
    // An end time five minutes ahead keeps the trial running for the whole test, with the purchase
    // flag left unset.
    if (c.trialRunning)
        saves.settings.ActiveUpgradeTrialEndTimes[PurchaseData::Id::BetterBundle1] =
            Engine::DateTime::Now() + Engine::TimeSpan::FromMinutes(5);
    saves.RaiseSettingsChanged();
    EXPECT_EQ(shown(), c.expected);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IAPImageSwapperTest,
    ::testing::Values(SwapCase{"Bought", true, false, WorldId::World2, "gold_art", "gold_art"},
                      SwapCase{"OnTrial", false, true, WorldId::World2, "gold_art", "gold_art"},
                      SwapCase{"NotActive", false, false, WorldId::World2, "gold_art", "plain_art"},
                      SwapCase{"OtherWorldsEntry", true, false, WorldId::World1, "gold_art", "plain_art"},
                      SwapCase{"EmptyEntry", true, false, WorldId::World2, "", "plain_art"}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is set before the swapper exists and no change is raised before the check, so the swap
// can only come from its start. Using the current world for the entry makes it match whatever the
// default world is.
TEST(IAPImageSwapper, SwapsAtStartForAProductBoughtBefore)
{
    Kestrix::Util::Ads::Mediation::Testing::SceneHarness harness;
    Kestrix::Testing::RecordingSaveManager saves;
    saves.settings.PurchaseStatus[PurchaseData::Id::BetterBundle1] = true;
    Engine::GameObject& object =
        AddSwapper(harness, saves, {SpriteId::FreeBundle, saves.settings.CurrentWorld(), "gold_art"});
    EXPECT_EQ(object.GetComponent<Engine::UI::Image>()->sprite()->id(), "gold_art");

    Engine::Destroy(object);
    harness.Step(1);
    saves.RaiseSettingsChanged(); // the destroyed swapper hears nothing
}

} // namespace
} // namespace Zoravel::UI
