/*
 * Drives the developer menu and the first-run scenario through a headless game, and is built only
 * when KX_DEVELOPER_TOOLS is set. The menu tests start a fresh run, enter the world, tap an item
 * by its screen position and then read the outcome from services resolved out of the scene
 * container, or from the analytics file after the game has stopped. The scenario test hosts the
 * game itself, steps it frame by frame and judges the run by its log lines, its completion file
 * and the quit request.
 */
#include "app/HeadlessGame.test.h"
#include "board/economy/ICurrencyTracker.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/util/debug/ITestSettings.h"
#include "devtools/debugging/items/ExpiredEventCostumes.h"
#include "monetisation/packs/DynamicPackController.h"
#include "monetisation/packs/StarterPackController.h"
#include "platform/di/ProjectContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/services/testlab/LocalTestLab.h"
#include "platform/ui/EventSystem.h"
#include "progression/accessories/AccessoryInventory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if KX_DEVELOPER_TOOLS

namespace Zoravel::App
{
namespace
{

using Parameters = std::vector<std::pair<std::string, std::string>>;

// Returns the parameters of each logged event with the given name, in file order, so back() is the
// latest one. A file that cannot be opened gives an empty list.
std::vector<Parameters> Events(const Testing::HeadlessGame& game, const std::string& name)
{
    std::vector<Parameters> events;
    std::ifstream in(game.folder.path() / "services" / "analytics" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
    {
        // With exceptions turned off a malformed line parses to a discarded value, which is not an
        // object and is skipped below.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object() || json.value("event", "") != name)
            continue;
        Parameters parameters;
        // Expects the parameters as a list of name and value pairs, both strings; a value of
        // another type would make get throw.
        for (const auto& pair : json["parameters"])
            parameters.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        events.push_back(std::move(parameters));
    }
    return events;
}

std::string Value(const Parameters& parameters, const std::string& name)
{
    for (const auto& [key, value] : parameters)
        if (key == name)
            return value;
    // A missing parameter reads as this text, so a failed comparison shows that it was absent and
    // not empty.
    return "(none)";
}

// A fresh run played into the world scene and a few frames on.
void StartInWorld(Testing::HeadlessGame& game)
{
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop their own test as well.
    game.Start();
    ASSERT_TRUE(game.StepUntilScene("Main"));
    game.Step(10);
}

// Opens the world's developer menu with the window's developer key, waits out the input guard
// and taps the item's button as a finger would.
void PressMenuItem(Testing::HeadlessGame& game, const std::string& button)
{
    Engine::EventSystem& input = game.game->events();
    input.DeveloperKey();
    game.StepSeconds(0.5);
    Engine::GameObject* object = game.game->runtime().scenes().Find("/CameraCanvas/pnlDebugMenu/Buttons/" + button);
    ASSERT_NE(object, nullptr) << button;
    // The tap goes to the button's place on the screen and not to the object itself, so it passes
    // through the same input path as a real touch.
    const auto point = input.ScreenPointOf(*object);
    ASSERT_TRUE(point);
    input.PointerDown(0, *point);
    // A step between press and release lets the game see the finger down before it lifts.
    game.Step();
    input.PointerUp(0, *point);
    game.Step(2);
}

TEST(DevToolsPlay, TheWorldsMenuAddsOneHundredGemsForDebugThroughAFingerOnItsButton)
{
    Testing::HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(StartInWorld(game));
    auto& wallet = game.SceneContainer()->Resolve<Game::ICurrencyTracker>();
    const std::int64_t before = wallet.GemBalance();

    PressMenuItem(game, "Add_100_Gems");
    EXPECT_EQ(wallet.GemBalance(), before + 100);
    // The file is read after the stop, so events written while the game shuts down are included.
    game.Stop();
    const auto credits = Events(game, "GemCredit");
    // Guards the back() call below, which needs at least one event.
    ASSERT_FALSE(credits.empty());
    EXPECT_EQ(Value(credits.back(), "Reason"), "Debug");
}

TEST(DevToolsPlay, UnlockAllCrittersRestartsFromSceneZeroIntoTheWorldAtLevelFifty)
{
    Testing::HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(StartInWorld(game));
    PressMenuItem(game, "Unlock_All_Critters");
    // The game is already in Main when the item is pressed, so waiting for Main alone could
    // succeed before the restart; passing through the chooser first proves that it happened.
    ASSERT_TRUE(game.StepUntilScene("WorldChooser")) << "through the loading scene";
    ASSERT_TRUE(game.StepUntilScene("Main")) << "the autoplay enters the current world";
    // Resolved only now, because the scene that was running before the restart has been replaced.
    const auto& player = game.SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().PlayerData();
    EXPECT_EQ(player.ExperienceLevel, 50);
    EXPECT_EQ(player.TutorialProgress, 6);
    EXPECT_FALSE(player.TutorialActive);
}

TEST(DevToolsPlay, AddExpiredEventCostumesGivesOneOfEachMissingCostumeAndKeepsOwnedOnes)
{
    Testing::HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(StartInWorld(game));
    auto& inventory = game.SceneContainer()->Resolve<Accessories::AccessoryInventory>();
    const auto& costumes = Debugging::ExpiredEventCostumes();
    const Data::AccessoryId owned = costumes[10];
    // Two is a telling amount: a menu item that overwrote the count would leave 1, and one that
    // added to it would leave 3.
    inventory.AddToInventory(owned, 2);

    PressMenuItem(game, "Add_Expired_Event_Costumes");
    const auto totals = inventory.InventoryTotal();
    for (const Data::AccessoryId id : costumes)
    {
        ASSERT_TRUE(totals.contains(id)) << static_cast<int>(id);
        EXPECT_EQ(totals.at(id), id == owned ? 2 : 1) << static_cast<int>(id);
        // The test put the owned costume in by itself, so only the costumes given by the menu item
        // are checked for being unlocked.
        if (id != owned)
        {
            EXPECT_TRUE(inventory.IsUnlocked(id)) << static_cast<int>(id);
        }
    }
    EXPECT_FALSE(totals.contains(static_cast<Data::AccessoryId>(700))) << "the running event's costumes are not given";
}

TEST(DevToolsPlay, TheOfferItemsBeginTheStarterOfferEndTheSpecialOnesCoolDownAndStartTheBoostTutorial)
{
    Testing::HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(StartInWorld(game));
    auto& starter = game.SceneContainer()->Resolve<Game::StarterPackController>();
    // Without this the check after the tap would also pass for an offer that was already running.
    ASSERT_FALSE(starter.IsOfferActive());
    PressMenuItem(game, "Active_Starter_Pack");
    EXPECT_TRUE(starter.IsOfferActive());

    auto& special = game.SceneContainer()->Resolve<Kestrix::Packs::DynamicPackController>();
    auto& settings = game.SceneContainer()->Resolve<Kestrix::SaveData::ISaveManager>().Settings();
    // A refresh just now and an offer with 30 minutes left give the menu item something to clear,
    // so the minimum dates below show a real change.
    special.LastRefresh = Engine::DateTime::Now();
    settings.OfferEndDate = Engine::DateTime::Now().AddMinutes(30);
    PressMenuItem(game, "Expire_Dynamic_Pack");
    EXPECT_EQ(special.LastRefresh, Engine::DateTime::MinValue());
    EXPECT_EQ(settings.OfferStartDate, Engine::DateTime::MinValue());
    EXPECT_EQ(settings.OfferEndDate, Engine::DateTime::MinValue());

    PressMenuItem(game, "Activate_Boost_Tut");
    Engine::GameObject* step = game.game->runtime().scenes().Find("/Tutorial/BoostTutorialStep0");
    // Finding the step is not enough, since the object can be in the scene while hidden; the next
    // check asks whether it is active.
    ASSERT_NE(step, nullptr);
    EXPECT_TRUE(step->activeInHierarchy()) << "the boost tutorial's first step";
}

// The test lab's first-run scenario on a fresh install, played through the real screens with
// both test switches on, to its completion notice: the privacy screen, the world chooser, the
// first bundles and merge, the celebration, the spawner, the merge loop until the animal store
// opens, the tutorial's store step and a purchase from the store.
TEST(DevToolsPlay, ScenarioOnePlaysTheFirstRunToItsCompletionNotice)
{
    // Declared before the game so that it is destroyed after it, and the folder outlasts
    // everything that writes there.
    Engine::Testing::TempFolder folder;
    LaunchOptions options;
    options.dataDir = folder.path();
    options.testScenario = 1;
    // The log reaches its listeners only when it is on.
    options.log = true;
    GameHost game(options, KX_ASSETS_DIR);
    std::vector<std::string> lines;
    // The listener holds a reference to the list, so the connection is declared after it and ends
    // first. Messages logged while the host is being constructed come too early to be collected.
    const Engine::ScopedConnection log = game.runtime().logger().messageReceived().Add(
        [&lines](const std::string& condition, const std::string&, Engine::LogType) { lines.push_back(condition); });
    // Matches any part of a line, so the step names below need not be whole messages.
    const auto logged = [&lines](std::string_view text)
    { return std::any_of(lines.begin(), lines.end(), [text](const std::string& l) { return l.find(text) != std::string::npos; }); };

    // Twenty minutes of game time is far more than the run needs; a failed wait ends it sooner.
    for (int frame = 0; frame < 60 * 1200 && !game.runtime().application().isQuitRequested(); ++frame)
    {
        // Each step is a sixtieth of a second, so the limit of 72000 frames is 1200 seconds of
        // game time, however fast the test really runs.
        game.runtime().Step(1.0 / 60.0);
        // A wait that timed out ends the loop at once; the same text is checked again below, so
        // the test still fails.
        if (logged("PathResolver Timeout: "))
            break;
    }

    // Taken from the project container and not from a scene's, so it does not matter which scene
    // the run ended in.
    const auto& switches = game.projectContext().container()->Resolve<Kestrix::Testing::ITestSettings>();
    EXPECT_TRUE(switches.IgnorePurchases());
    EXPECT_TRUE(switches.DisableInterstitials());
    EXPECT_FALSE(logged("PathResolver Timeout: "));
    // Only the presence of each message is checked, not the order, and a missing one is named in
    // the failure.
    for (const char* step : {"Running Test1", "Pressing AgeToggle", "Pressing PrivacyPolicyToggle", "Pressing Button",
                             "Pressing DayButton", "Pressing ReadyButton", "Resolved: SnapGrid", "WaitForBundleAndTap",
                             "Pressing okButton", "Begin merge loop", "Resolved: Tutorial/TutorialStep4",
                             "Pressing btnStoreActive", "Pressing pnlPurchase", "Pressing btnClose"})
        EXPECT_TRUE(logged(step)) << step;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / Services::LocalTestLab::CompletionFile));
    // Tells a run that finished by itself from one that merely used up its frames.
    EXPECT_TRUE(game.runtime().application().isQuitRequested());
}

} // namespace
} // namespace Zoravel::App

#endif
