/*
 * Runs the share command against a whole celebration world, with a real card, capture and view
 * pool, and reads the outcome from the recorded share requests, analytics events and finish count.
 * The cases cover a card shown at once, one held back in the queue, a capture that fails and an
 * index outside the world's animals.
 */
#include "board/celebrations/CelebrationFixture.test.h"
#include "board/celebrations/ShareAnimController.h"
#include "board/celebrations/ShareAnimalCommand.h"
#include "core/data/AccessoryData.h"
#include "core/data/AccessoryLookup.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace Zoravel::Game::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

class ShareAnimal : public ::testing::Test
{
protected:
    // Binds the command as a single instance, so the finish counter connected here listens to the
    // same object that the tests invoke through command(). The hat is added to the game data so
    // that a saved TopHat id resolves to a name.
    ShareAnimal()
        : world(BoardSetup(), [](CelebrationWorld&, Di::Container& c) { c.Bind<Commands::ShareAnimalCommand>().AsSingle(); })
    {
        finishedConnection = command().FinishedCallback().Add([this] { ++finished; });
        Data::AccessoryData hat;
        hat.Id = Data::AccessoryId::TopHat;
        hat.Name = "TopHat";
        hat.Sprite = "top_hat";
        world.board().gameData.Accessories.push_back(hat);
    }

    Commands::ShareAnimalCommand& command() { return world.container().Resolve<Commands::ShareAnimalCommand>(); }

    // Gives the parameters of the first ShareAnimal event, or an empty list without one. The
    // command puts AnimalName in each such event, so an empty list means that nothing was
    // reported.
    std::vector<std::pair<std::string, std::string>> ShareEvents()
    {
        for (const auto& event : world.board().analytics.events)
            if (event.name == "ShareAnimal")
                return event.parameters;
        return {};
    }

    CelebrationWorld world;
    int finished = 0;
    // Declared last and so destroyed first: the counter is disconnected while the world that owns
    // the command still exists.
    Engine::ScopedConnection finishedConnection;
};

TEST_F(ShareAnimal, SharesThePictureOfTheCardWithTheAnimalsTextAndAccessory)
{
    // The key has to match both the current world and the index passed to Invoke, or the command
    // finds no accessory.
    world.board().saveManager.settings.AccessoriesActive[{WorldId::World1, 2}] = Data::AccessoryId::TopHat;
    command().Invoke(2);
    ASSERT_EQ(world.shareSheet.requests.size(), 1u);
    const Services::ShareRequest& share = world.shareSheet.requests.front();
    EXPECT_TRUE(std::filesystem::exists(share.imagePath)) << share.imagePath;
    EXPECT_EQ(share.text, "#tarnwick #L2");
    EXPECT_THAT(ShareEvents(), ElementsAre(Pair("AnimalName", "L2"), Pair("Accessory", "TopHat")));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(world.Shown(), nullptr) << "the card hides once captured";
    EXPECT_EQ(world.pool().ActiveCount(), 0u);
}

TEST_F(ShareAnimal, WithoutAnAccessoryTheEventNamesOnlyTheAnimal)
{
    command().Invoke(1);
    EXPECT_THAT(ShareEvents(), ElementsAre(Pair("AnimalName", "L1")));
}

TEST_F(ShareAnimal, ACardShownLateSharesWhenItIsCaptured)
{
    // A higher view holds the screen: the card waits in the queue.
    FancyUnlockView& blocker = world.pool().Spawn();
    blocker.SetDestroyOnClose(true);
    blocker.SetupUnlock(FancyUnlockType::BuyItem, "Hold", "", blocker.ActiveWorldColor());
    blocker.SetPriority(10);
    blocker.QueueForDisplay();
    command().Invoke(3);
    EXPECT_THAT(world.shareSheet.requests, IsEmpty());
    EXPECT_THAT(ShareEvents(), IsEmpty());
    EXPECT_EQ(finished, 0);

    // Closes the blocker with a tap once its timeline has played to 0.5. The waiting card then
    // needs some frames to appear and be captured, hence stepping until the finish, for 120 steps
    // at most.
    world.PlayTo(*blocker.buyItemTimeline, 0.5);
    world.TapScreen();
    ASSERT_TRUE(world.harness().StepUntil([&] { return finished == 1; }, 120));
    ASSERT_EQ(world.shareSheet.requests.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(world.shareSheet.requests.front().imagePath));
    EXPECT_THAT(ShareEvents(), ElementsAre(Pair("AnimalName", "L3")));
}

TEST_F(ShareAnimal, AFailedCaptureOpensNoSheetAndReportsNothing)
{
    // No main camera: nothing to capture.
    world.harness().runtime().Destroy(*world.harness().activeScene().Find("Main Camera"));
    // Lets the camera's destruction go through before the card is shown.
    world.harness().Step();
    command().Invoke(2);
    EXPECT_THAT(world.shareSheet.requests, IsEmpty());
    EXPECT_THAT(ShareEvents(), IsEmpty());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(world.harness().Messages(Engine::LogType::Error).empty());
}

TEST_F(ShareAnimal, AnAnimalTheWorldDoesNotHaveSharesNothingAndFinishes)
{
    // The nearest invalid index on either side: -1 below the first animal, and Size() just past
    // the last, which is Size() - 1. No active view afterwards shows that the index is checked
    // before a card is spawned, and the two calls account for the two finishes.
    for (int index : {-1, world.board().animalSet->Size()})
    {
        command().Invoke(index);
        EXPECT_EQ(world.pool().ActiveCount(), 0u) << index;
    }
    EXPECT_THAT(world.shareSheet.requests, IsEmpty());
    EXPECT_THAT(ShareEvents(), IsEmpty());
    EXPECT_EQ(finished, 2);
}

} // namespace
} // namespace Zoravel::Game::Tests
