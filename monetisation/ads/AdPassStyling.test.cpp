/*
 * Tests the ad pass banner and the ad pass button style on real scene objects, with a set wall
 * clock and recording fakes for saving and buying. The banner tests move the clock in hours from a
 * fixed start and call Show at each step, since the banner decides only then. The style tests
 * change the saved settings first and then fire a signal, because the signal only prompts the
 * button to read those settings again.
 */
#include "board/trials/UpgradeTrialSignals.h"
#include "core/save/IPlayerSettings.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "monetisation/ads/AdPassBanner.h"
#include "monetisation/ads/AdPassButtonStyle.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "monetisation/store/FakePurchases.test.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrix::Util::Ads
{
namespace
{

using Data::PurchaseData;

// A display queue whose top view the test names.
class NamedTopView final : public Views::IViewDisplayManager
{
public:
    void Show(Views::IAbstractView&) override {}
    void Hide(Views::IAbstractView&) override {}
    void Close(Views::IAbstractView&) override {}
    void Remove(Views::IAbstractView&) override {}
    Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups here"); }
    Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts here"); }
    bool NothingDisplayed() const override { return name.empty(); }
    std::string ActiveViewName() const override { return name; }
    std::string name;
};

// Notes purchases asked for by id, the form the banner's button uses; the catalogue item forms do
// nothing.
class RecordingPurchaseCommand final : public Store::IPurchaseUpgradeCommand
{
public:
    void Invoke(PurchaseData::Id id) override { bought.push_back(id); }
    void Invoke(const Store::ICatalogItem&) override {}
    void Invoke(const Store::ICatalogItem&, std::function<void()>, bool) override {}
    std::vector<PurchaseData::Id> bought;
};

// Builds a banner whose button sits on a child Content object, with a view on top that the offer
// lists, so that a test has to set only the watch count to see it.
class AdPassBannerTest : public ::testing::Test
{
protected:
    AdPassBannerTest()
    {
        harness.SetWallClock(start);
        Engine::GameObject& object = harness.activeScene().CreateGameObject("AdPassBanner");
        Engine::GameObject& content = object.CreateChild("Content");
        buy = &content.AddComponent<Engine::UI::Button>();
        banner = &object.AddComponent<AdPassBanner>();
        banner->Content = content;
        banner->BuyButton = *buy;
        // BuyButton is assigned before this call because Construct connects the click only if the
        // button is already there.
        banner->Construct({saves, remote.settings(), command, views});
        views.name = "pnlFreeCurrencyView";
    }

    // Hours count from start, not from the previous call, so successive calls pass growing values.
    bool ShownAfter(double hours)
    {
        harness.SetWallClock(start.AddHours(hours));
        banner->Show();
        return banner->Content->activeSelf();
    }

    const Engine::DateTime start = Engine::DateTime(2026, 5, 1, 9, 0, 0, Engine::DateTimeKind::Local);
    Mediation::Testing::SceneHarness harness;
    // Built from harness, so it must stay declared below it: members are initialised in
    // declaration order.
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Kestrix::Testing::RecordingSaveManager saves;
    RecordingPurchaseCommand command;
    NamedTopView views;
    AdPassBanner* banner = nullptr;
    Engine::UI::Button* buy = nullptr;
};

TEST_F(AdPassBannerTest, TenWatchesOpenAWindowOfADayThenTwoDaysAwayThenANewWindowAtTheNextShowing)
{
    // One watch short of the ten that open the offer.
    saves.settings.AdRewardedCount = 9;
    EXPECT_FALSE(ShownAfter(0.0));
    EXPECT_EQ(saves.settings.AdPassOfferStart, Engine::DateTime()) << "nothing starts while it stays hidden";

    saves.settings.AdRewardedCount = 10;
    EXPECT_TRUE(ShownAfter(1.0));
    // The window runs from the first showing at hour 1, not from hour 0, so its 24 hours end at
    // hour 25.
    const Engine::DateTime first = start.AddHours(1.0);
    EXPECT_EQ(saves.settings.AdPassOfferStart, first);
    EXPECT_TRUE(ShownAfter(24.9));
    // The end itself is outside the window: 24.9 still shows and 25.0 does not.
    EXPECT_FALSE(ShownAfter(25.0)) << "the window is over";
    // The two days away run from hour 25 to hour 73, so 72.9 is still too early.
    EXPECT_FALSE(ShownAfter(72.9));
    EXPECT_EQ(saves.settings.AdPassOfferStart, first);
    EXPECT_TRUE(ShownAfter(74.0));
    // The new window counts from the showing at hour 74, not from hour 73 when it became possible,
    // and so lasts until hour 98.
    EXPECT_EQ(saves.settings.AdPassOfferStart, start.AddHours(74.0)) << "a new window";
    EXPECT_TRUE(ShownAfter(97.0));
    EXPECT_FALSE(ShownAfter(98.0));
}

TEST_F(AdPassBannerTest, ItShowsOnlyOverTheListedViewsToPlayersWithoutThePassAndItsButtonBuysIt)
{
    saves.settings.AdRewardedCount = 10;
    views.name = "pnlSurpriseBoxNew2";
    EXPECT_TRUE(ShownAfter(0.0));
    // The window opened at hour 0 is still running, so the view's name alone hides the banner
    // here.
    views.name = "pnlShop";
    EXPECT_FALSE(ShownAfter(0.1));
    views.name = "pnlFreeCurrencyView";
    // The trial lasts until hour 1 and is still active at the 0.2 check, yet the offer stays
    // because the banner asks about purchases only.
    saves.settings.TrialUpgrade(PurchaseData::Id::AdPass, start.AddHours(1.0));
    EXPECT_TRUE(ShownAfter(0.2)) << "a trial is no purchase";
    buy->Press();
    EXPECT_THAT(command.bought, ::testing::ElementsAre(PurchaseData::Id::AdPass));
    saves.settings.MarkAsPurchased(PurchaseData::Id::AdPass);
    EXPECT_FALSE(ShownAfter(0.3));
    remote.SetAndActivate({{"AdPassBannerOfferDetails", "enabled=false,rew=0"}});
    // Drops the purchase marked above, which would otherwise hide the banner by itself.
    saves.settings = {};
    EXPECT_FALSE(ShownAfter(0.4)) << "switched off remotely";
    banner->Show();
    banner->Hide();
    EXPECT_FALSE(banner->Content->activeSelf());
}

// Sets up a button with its ordinary sprites and text but leaves Construct to each test, so that a
// test can choose the saved state the style first sees.
class AdPassButtonStyleTest : public ::testing::Test
{
protected:
    AdPassButtonStyleTest()
    {
        harness.SetWallClock(Engine::DateTime(2026, 5, 1, 9, 0, 0, Engine::DateTimeKind::Local));
        bus.Declare<Zoravel::Game::TrialStartedSignal>();
        bus.Declare<Zoravel::Game::TrialEndedSignal>();
        Engine::GameObject& object = harness.activeScene().CreateGameObject("WatchButton");
        image = &object.AddComponent<Engine::UI::Image>();
        // This sprite, the icon's and the label's text are what Construct records as defaults, so
        // they are set before it runs.
        image->SetSprite(Sprite("button_video"));
        button = &object.AddComponent<Engine::UI::Button>();
        hint = &object.CreateChild("AdHint");
        icon = &object.CreateChild("Icon").AddComponent<Engine::UI::Image>();
        icon->SetSprite(Sprite("icon_video"));
        label = &object.CreateChild("Label").AddComponent<Engine::UI::Text>();
        label->SetText("Watch");
        style = &object.AddComponent<AdPassButtonStyle>();
        style->HideObject = *hint;
        style->Button = *button;
        // ButtonSprite and IconSprite stay unassigned, so these tests cover the UI images and not
        // the sprite renderers.
        style->IconImage = *icon;
        style->ButtonLabel = *label;
        style->TextToken = "FREE";
        style->ActiveButtonSprite = Sprite("button_adpass");
        style->ActiveIconSprite = Sprite("icon_adpass");
        text.Set("FREE", "Free!");
    }
    static Engine::SpritePtr Sprite(const char* id)
    {
        return std::make_shared<const Engine::Sprite>(id, Engine::Vector2{10, 10}, 1.0f);
    }
    // Checks all four parts together, so a look that is only partly switched fails.
    void ExpectActiveLook(bool active)
    {
        EXPECT_EQ(image->sprite()->id(), active ? "button_adpass" : "button_video");
        EXPECT_EQ(icon->sprite()->id(), active ? "icon_adpass" : "icon_video");
        EXPECT_EQ(hint->activeSelf(), !active);
        EXPECT_EQ(label->text(), active ? "Free!" : "Watch");
    }

    Mediation::Testing::SceneHarness harness;
    Di::SignalBus bus;
    Kestrix::Testing::RecordingSaveManager saves;
    Localization::Tests::FakeTextProvider text;
    Store::Tests::FakePurchases store;
    Engine::UI::Image* image = nullptr;
    Engine::UI::Button* button = nullptr;
    Engine::GameObject* hint = nullptr;
    Engine::UI::Image* icon = nullptr;
    Engine::UI::Text* label = nullptr;
    AdPassButtonStyle* style = nullptr;
};

TEST_F(AdPassButtonStyleTest, ATrialTurnsTheActiveLookOnAndItsEndTurnsItOff)
{
    style->Construct({saves, text, store, bus});
    ExpectActiveLook(false);

    // The trial is saved before the signal fires, since the handler ignores the signal's content
    // and looks at the settings.
    saves.settings.TrialUpgrade(PurchaseData::Id::AdPass, Engine::DateTime::Now().AddMinutes(5));
    bus.Fire(Zoravel::Game::TrialStartedSignal{PurchaseData::Id::AdPass});
    ExpectActiveLook(true);

    // Six minutes take the clock past the five-minute trial, so the pass is already inactive when
    // the end signal restyles the button.
    harness.AdvanceWallClock(Engine::TimeSpan::FromMinutes(6));
    bus.Fire(Zoravel::Game::TrialEndedSignal{PurchaseData::Id::AdPass});
    ExpectActiveLook(false);
}

TEST_F(AdPassButtonStyleTest, APlayerWhoOwnsThePassSeesTheActiveLookFromTheStart)
{
    // Bought before Construct and with no event afterwards, so the look can come only from the
    // styling Construct does itself.
    saves.settings.MarkAsPurchased(PurchaseData::Id::AdPass);
    style->Construct({saves, text, store, bus});
    ExpectActiveLook(true);
}

} // namespace
} // namespace Kestrix::Util::Ads
