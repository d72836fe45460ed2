/*
 * Plays the journal's accessory features in a running headless world and compares what the player
 * sees with what is stored. One scenario carries a hat from the unlock check through purchase,
 * wearing, a level-up badge and closing the journal to the settings file; the other checks button
 * labels in French. Both use a fixture that saves a prepared world, starts the game and waits for
 * the main scene, which must happen before the world's services are looked up. Some steps tap
 * widgets through the pointer layer, while others, such as previewing a hat, call the views
 * directly.
 */
#include "app/HeadlessGame.test.h"
#include "board/economy/IExperienceTracker.h"
#include "board/grid/AnimalTile.h"
#include "core/data/AccessoryId.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/save/TileData.h"
#include "platform/json/Serializer.h"
#include "platform/runtime/DateTime.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/accessories/AccessoryBrowserView.h"
#include "progression/accessories/AnimalBrowserView.h"
#include "progression/accessories/BuyButtonView.h"
#include "progression/journal/TabbedJournalView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Zoravel::App
{
namespace
{

using Data::AccessoryId;
using Game::WorldId;

// Owns the game for one test. The helpers look services up in its world at each call and keep no
// copies, so they depend on StartWorld having brought that world up.
struct AccessoriesPlay
{
    Testing::HeadlessGame game;

    Kestrix::SaveData::IPlayerSettings& Settings() { return game.World().Resolve<Kestrix::SaveData::ISaveManager>().Settings(); }
    Views::TabbedJournalView& Journal() { return game.World().Resolve<Views::TabbedJournalView>(); }
    int NewAccessoryDot()
    {
        return game.World().Resolve<Kestrix::Data::NotificationsData>().GetStatus(Kestrix::Data::NotificationType::NewAccessory).Count;
    }
    Engine::EventSystem& Events() { return game.game->events(); }
    const Data::AccessoryData* Accessory(AccessoryId id) { return game.World().Resolve<Data::GameData>().GetAccessoryData(id); }

    // Puts each parent's name in front until the root is reached, giving for example
    // CameraCanvas/JournalButton/Button, the same form that Find takes.
    static std::string Path(const Engine::GameObject& object)
    {
        std::string path = object.name();
        for (const Engine::Transform* parent = object.transform().parent(); parent != nullptr; parent = parent->parent())
            path = parent->gameObject().name() + "/" + path;
        return path;
    }

    // A finger on the object's middle, through the pointer layer.
    void Tap(const Engine::GameObject& object)
    {
        // The ASSERT macros leave with a plain return, which is why Tap returns void; a failure
        // ends Tap but not the test that called it. The point is checked before it is
        // dereferenced.
        const auto point = Events().ScreenPointOf(object);
        ASSERT_TRUE(point) << object.name() << " is not on the screen";
        // Whatever the ray hits must lie under the tapped object in the hierarchy, so a hit on a
        // button's label counts, while a popup covering the button fails and is named by its path.
        const auto hit = Engine::UI::Raycaster::Raycast(game.game->runtime().scenes(), *point);
        ASSERT_TRUE(hit && hit->gameObject != nullptr && hit->gameObject->transform().IsChildOf(object.transform()))
            << object.name() << " is covered by " << (hit && hit->gameObject ? Path(*hit->gameObject) : std::string("nothing"));
        Events().PointerDown(0, *point);
        // Press and release fall in different frames, and the step after the release lets the game
        // react before the caller looks at the result.
        game.Step();
        Events().PointerUp(0, *point);
        game.Step();
    }
    // Throws on a missing path so that callers can use the reference without a null check;
    // GoogleTest reports the exception as a failure of the running test.
    Engine::GameObject& Find(const char* path)
    {
        Engine::GameObject* object = game.game->runtime().scenes().Find(path);
        if (object == nullptr)
            throw std::runtime_error(std::string("no ") + path);
        return *object;
    }

    // A world at level 2 whose highest animal is the fourth, its first-run tutorial done, 100 gems.
    void StartWorld(std::optional<Engine::SystemLanguage> language = std::nullopt)
    {
        game.language = language;
        game.SaveWorldPastTutorial(
            [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
            {
                data.ExperienceLevel = 2;
                // Levels count from zero here, so 3 is the fourth animal and the journal strip
                // later lists levels 0 to 3.
                data.MaxUnlockLevel = 3;
                data.Slots[0] = {2, Game::ContainerType::None}; // a hatched third animal
                data.LastExitTime = Engine::DateTime::Now();     // no welcome back over the journal
                // The settings keep their own highest level per world; it gets the same value so
                // that the two saved records agree.
                settings.MaxUnlockLevel[settings.CurrentWorld()] = data.MaxUnlockLevel;
                settings.GemBalance = 100;
            });
        game.keepLog = true;
        game.Start();
        ASSERT_TRUE(game.StepUntilScene("Main"));
    }
};

// The unlock check gives every accessory without a requirement at the first processed save and
// lights the dot; the journal opened on its hats tab clears it; a hat bought for gems for the
// third animal is owned and worn in the settings file and on the board; a level-up awards the
// world's first experience badge; closing the journal resets the visit after the interstitial
// rule has read it.
TEST(AccessoriesPlay, HatsAreUnlockedBoughtAndWornAndBadgesAwarded)
{
    AccessoriesPlay play;
    Testing::HeadlessGame& game = play.game;
    play.StartWorld();

    // The free hats arrive with a save that is processed some time after the start, so the test
    // waits for the result instead of stepping a fixed time.
    ASSERT_TRUE(game.StepUntil([&] { return play.Settings().AccessoriesUnlocked.count(AccessoryId::CowboyHat) > 0; },
                               60 * 5))
        << "no unlock check ran";
    EXPECT_EQ(play.Settings().AccessoryInventory.at(AccessoryId::CowboyHat), 1);
    EXPECT_EQ(play.Settings().AccessoryInventory.count(AccessoryId::Beard), 0u) << "bought, not given";
    EXPECT_EQ(play.NewAccessoryDot(), 1);

    play.Tap(play.Find("CameraCanvas/JournalButton/Button"));
    game.Step(5);
    Views::TabbedJournalView& journal = play.Journal();
    ASSERT_TRUE(journal.gameObject().activeInHierarchy());
    EXPECT_EQ(play.NewAccessoryDot(), 1) << "the critters tab leaves the dot";
    play.Tap(journal.AccessoryToggle->gameObject());
    game.Step(2);
    ASSERT_TRUE(journal.HatsContent->activeSelf());
    EXPECT_EQ(play.NewAccessoryDot(), 0);

    Views::AnimalBrowserView& strip = *journal.AnimalBrowser;
    ASSERT_EQ(strip.items().size(), 4u) << "the four discovered animals";
    // The strip's index also counts from zero, so index 2 after two taps is the third animal, the
    // one saved on the board.
    play.Tap(strip.ScrollRight->gameObject());
    play.Tap(strip.ScrollRight->gameObject());
    ASSERT_EQ(strip.ActiveAnimal(), 2);
    const Data::AccessoryData* beard = play.Accessory(AccessoryId::Beard);
    ASSERT_NE(beard, nullptr);
    // Previewing a hat that is not owned is what turns the strip's button to Buy; nothing is paid
    // until the popup is answered.
    journal.AccessoryBrowser->PreviewClick(*beard);
    ASSERT_EQ(strip.buttonState(), Views::ButtonState::Buy);
    play.Tap(strip.ApplyButton->gameObject());
    game.Step(5);
    Kestrix::Views::QuestionPopupView* popup = nullptr;
    // The search may return popups that are not showing, so only one active in the hierarchy is
    // accepted.
    for (auto* view : game.game->runtime().scenes().activeScene().FindComponents<Kestrix::Views::QuestionPopupView>())
        if (view->gameObject().activeInHierarchy())
            popup = view;
    ASSERT_NE(popup, nullptr) << "the price is asked";
    play.Tap(popup->GemButton->gameObject());
    game.Step(5);

    // The world began with 100 gems, so a balance of 75 means the hat cost 25.
    EXPECT_EQ(play.Settings().GemBalance, 75);
    EXPECT_EQ(play.Settings().AccessoryInventory.at(AccessoryId::Beard), 1);
    EXPECT_EQ(play.Settings().AccessoriesActive.at({WorldId::World1, 2}), AccessoryId::Beard);
    // Buying also puts the hat on: the button goes straight from Buy to Remove with no separate
    // apply step.
    EXPECT_EQ(strip.buttonState(), Views::ButtonState::Remove);
    int wearing = 0;
    int third = 0;
    // Only hatched tiles seated in a slot count. Data().Level counts from one, so Level 3 is the
    // animal saved as type 2.
    for (Game::AnimalTile* tile : game.game->runtime().scenes().activeScene().FindComponents<Game::AnimalTile>())
        if (tile->CurrentSlotIndex >= 0 && tile->IsHatched() && tile->Data().Level == 3)
        {
            ++third;
            auto* renderer = tile->AccessorySprite->GetComponent<Engine::SpriteRenderer>();
            // Adds 1 when the sprite object is active, has a sprite and that sprite's id names the
            // beard; the null check comes before the id is read.
            wearing += tile->AccessorySprite->activeSelf() && renderer->sprite() &&
                       renderer->sprite()->id().find("acc_beard") != std::string::npos;
        }
    // Without at least one such tile the comparison below would hold as 0 == 0 and prove nothing.
    ASSERT_GE(third, 1) << "the saved third animal is on the board";
    EXPECT_EQ(wearing, third) << "every level-3 tile wears the hat";

    // The experience badge's first tier is level 3.
    auto& experience = play.game.World().Resolve<Game::IExperienceTracker>();
    // One point more than the tracker asks for lifts the world from level 2 to 3; the assertion
    // after it also catches a jump past 3.
    experience.AddExperiencePoints(experience.GetXpForNextLevel(experience.CurrentLevel()) + 1);
    game.Step(5);
    ASSERT_EQ(experience.CurrentLevel(), 3);
    // The level-up awards the first tier of the world's experience badge (a new animal may add the
    // other badge meanwhile).
    const auto& badges = play.Settings().WorldBadges;
    EXPECT_NE(std::find(badges.begin(), badges.end(),
                        Badge::WorldBadge{WorldId::World1, Badge::WorldBadgeType::XPLevel, Badge::BadgeTier::Tier1}),
              badges.end());

    auto& session = play.game.World().Resolve<SessionData::IPlayerSessionData>();
    // Read before the journal is hidden, because hiding it clears the visit's flags.
    EXPECT_TRUE(session.AccessoryAddedOnCurrentVisit());
    // The close button's action (the new hat's celebration still covers the journal).
    journal.InsertInterstitialIfNecessaryAndHide();
    game.Step(5);
    EXPECT_FALSE(journal.gameObject().activeInHierarchy());
    EXPECT_FALSE(session.AccessoryAddedOnCurrentVisit());
    EXPECT_FALSE(session.AchievementClaimedOnCurrentVisit());

    // The settings file holds the hat and the worn entry once the throttle lets it write.
    game.StepSeconds(20.0);
    game.Stop();
    // Read back from the file after the game has stopped, so these checks cover what was written
    // and not the live settings.
    const auto saved = game.ReadSave<Kestrix::SaveData::PlayerSettings>("settings.json");
    EXPECT_EQ(saved.AccessoryInventory.at(AccessoryId::Beard), 1);
    EXPECT_EQ(saved.AccessoriesActive.at({WorldId::World1, 2}), AccessoryId::Beard);
    const Badge::WorldBadge firstTier{WorldId::World1, Badge::WorldBadgeType::XPLevel, Badge::BadgeTier::Tier1};
    EXPECT_NE(std::find(saved.WorldBadges.begin(), saved.WorldBadges.end(), firstTier), saved.WorldBadges.end());
    // JSON object keys are strings, so the pair of world and animal index must be written as one
    // text; this pins that form, on which reading older saves depends.
    const std::string text = Json::Write(saved);
    EXPECT_NE(text.find(R"("World1-2":56)"), std::string::npos) << "the worn entry's key";
}

TEST(AccessoriesPlay, AFrenchRunShowsFrenchLabels)
{
    AccessoriesPlay play;
    Testing::HeadlessGame& game = play.game;
    play.StartWorld(Engine::SystemLanguage::French);
    // Gives the unlock check time to hand out the free hats; a hat not yet owned would show the
    // buy state instead of the apply label.
    game.Step(60 * 2);
    Views::TabbedJournalView& journal = play.Journal();
    journal.ShowHatsTab();
    journal.QueueForDisplay();
    game.Step(5);
    Views::AnimalBrowserView& strip = *journal.AnimalBrowser;
    // Nothing has been previewed yet, so the button has no hat to act on.
    ASSERT_EQ(strip.buttonState(), Views::ButtonState::Disabled);
    const Data::AccessoryData* cowboy = play.Accessory(AccessoryId::CowboyHat);
    ASSERT_NE(cowboy, nullptr);
    journal.AccessoryBrowser->PreviewClick(*cowboy);
    auto* buy = strip.ApplyButton->gameObject().GetComponent<Kestrix::Views::BuyButtonView>();
    EXPECT_EQ(buy->ButtonLabel->text(), "Appliquer");
    // Applies the previewed hat without a tap; the label is read with no step in between, so it
    // has to change within the call.
    strip.PressButton();
    EXPECT_EQ(buy->ButtonLabel->text(), "Retirer");
}

} // namespace
} // namespace Zoravel::App
