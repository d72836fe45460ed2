/*
 * Checks that FreePlatformButton asks for one advert per accepted press and opens a platform only
 * for a granted, error-free answer to its own placement. The fixture records each request in asked
 * and plays the advert side by firing VideoCompleted by hand, while CountingExperience counts the
 * platforms opened. The last test instead lets a real TryShowRewardedCommand answer, to cover a
 * reply that comes within the press.
 */
#include "monetisation/ads/FreePlatformButton.h"

#include "core/save/IPlayerSettings.h"
#include "core/testing/RecordingSaveManager.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrix::Util::Ads
{
namespace
{

using Mediation::AdErrorState;
using Mediation::AdSignals;

// Only AddFreePlatform has an effect here; the levels and points are fixed values that keep the
// interface satisfied.
class CountingExperience final : public Zoravel::Game::IExperienceTracker
{
public:
    int CurrentLevel() const override { return 5; }
    int ExperiencePoints() const override { return 0; }
    int ExtendedLevel() const override { return 0; }
    bool ExtendedLevelsAvailable() const override { return true; }
    int GetXpForNextLevel(int) const override { return 10; }
    void AddExperiencePoints(int) override {}
    void AddFreePlatform() override { ++platforms; }
    Engine::Sink<int> OnLevelUp() override { return levelUp; }
    Engine::Sink<int, int> OnExperiencePointsAdded() override { return added; }
    Engine::Sink<int, int> OnFreePlatformAdded() override { return added; }
    Engine::Sink<> OnUpdatePlatforms() override { return updated; }

    int platforms = 0;
    Engine::Event<int> levelUp;
    Engine::Event<int, int> added;
    Engine::Event<> updated;
};

// Stands in for the view manager with one switch: viewShown alone decides NothingDisplayed, and
// showing or hiding a view does not change it. Asking for a popup or prompt throws, so a test that
// reaches one fails.
class OneViewQueue final : public Views::IViewDisplayManager
{
public:
    void Show(Views::IAbstractView&) override {}
    void Hide(Views::IAbstractView&) override {}
    void Close(Views::IAbstractView&) override {}
    void Remove(Views::IAbstractView&) override {}
    Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups"); }
    Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts"); }
    bool NothingDisplayed() const override { return !viewShown; }
    std::string ActiveViewName() const override { return viewShown ? "pnlShop" : ""; }
    bool viewShown = false;
};

class FreePlatformButtonTest : public ::testing::Test
{
protected:
    FreePlatformButtonTest()
    {
        Engine::GameObject& object = harness.activeScene().CreateGameObject("FreePlatformButton");
        button = &object.AddComponent<Engine::UI::Button>();
        platform = &object.AddComponent<FreePlatformButton>();
        // The button must be set before Construct, which hooks the click only when it finds one.
        platform->button = *button;
        platform->Construct({probe.bus, experience, queue});
        requests = probe.bus.Subscribe<AdSignals::TryShowRewardedVideo>(
            [this](const AdSignals::TryShowRewardedVideo& s) { asked.push_back(s.type); });
    }
    // Presses the platform itself, the path guarded by interactable_ and the view check;
    // button->Press() takes the click path, which has neither guard.
    void Press()
    {
        Engine::PointerEventData event;
        platform->OnPointerDown(event);
    }
    void Answer(AdPlacementType type, AdErrorState error, bool granted)
    {
        probe.bus.Fire(AdSignals::VideoCompleted{type, error, granted});
    }

    Mediation::Testing::SceneHarness harness;
    Mediation::Testing::AdSignalsProbe probe;
    CountingExperience experience;
    OneViewQueue queue;
    Engine::UI::Button* button = nullptr;
    FreePlatformButton* platform = nullptr;
    std::vector<AdPlacementType> asked;
    // Declared last so that it is destroyed first, before the asked list its handler writes to and
    // the bus it listens on.
    Engine::ScopedConnection requests;
};

TEST_F(FreePlatformButtonTest, AWatchedAdvertOpensOnePlatformThoughItAnswersTwice)
{
    button->Press();
    EXPECT_THAT(asked, ::testing::ElementsAre(AdPlacementType::FreePlatform));
    Answer(AdPlacementType::FreePlatform, AdErrorState::None, true);
    // By now OnAnswer has dropped its subscription, so this late, ungranted answer reaches nothing
    // and the count stays at one.
    Answer(AdPlacementType::FreePlatform, AdErrorState::None, false);
    EXPECT_EQ(experience.platforms, 1);
}

TEST_F(FreePlatformButtonTest, AFailedOrForeignAnswerOpensNothingAndTheButtonWorksAgain)
{
    struct Case
    {
        AdPlacementType type;
        AdErrorState error;
        bool granted;
    };
    // The last three cases each break a single condition: an error despite the grant, a foreign
    // placement, and a missing grant. The first breaks two, with neither fill nor grant.
    for (const Case& c : {Case{AdPlacementType::FreePlatform, AdErrorState::NoFill, false},
                          Case{AdPlacementType::FreePlatform, AdErrorState::Internal, true},
                          Case{AdPlacementType::MegaDrop, AdErrorState::None, true},
                          Case{AdPlacementType::FreePlatform, AdErrorState::None, false}})
    {
        Press();
        EXPECT_FALSE(platform->Interactable());
        // This press falls while interactable_ is false, so the eight presses of the loop make
        // four requests.
        Press();
        Answer(c.type, c.error, c.granted);
        EXPECT_TRUE(platform->Interactable());
    }
    EXPECT_EQ(asked.size(), 4u) << "a second press while waiting asks for nothing";
    EXPECT_EQ(experience.platforms, 0);
}

TEST_F(FreePlatformButtonTest, APressOnThePlatformUnderAnOpenViewAsksForNothing)
{
    queue.viewShown = true;
    Press();
    EXPECT_TRUE(asked.empty());
    // The view check comes before the flag is cleared, so a refused press does not leave the
    // platform waiting for an answer that was never asked for.
    EXPECT_TRUE(platform->Interactable());
}

TEST_F(FreePlatformButtonTest, TheAdPassOpensThePlatformWithoutAnAdvert)
{
    Kestrix::Testing::RecordingSaveManager saves;
    saves.settings.MarkAsPurchased(Data::PurchaseData::Id::AdPass);
    // This command shares the bus and answers the request itself once the pass is owned. No Answer
    // call follows, so the count can reach one only if the button subscribed before it fired.
    TryShowRewardedCommand command(saves, probe.bus);
    command.Initialize();
    button->Press();
    EXPECT_EQ(experience.platforms, 1);
    command.Dispose();
}

} // namespace
} // namespace Kestrix::Util::Ads
