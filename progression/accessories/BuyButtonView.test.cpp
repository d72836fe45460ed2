/*
 * Checks the buy button against a real wallet and number formatter, with balances written into the
 * fixture's save data. Each test builds its own BuyButton, which assembles the scene objects,
 * injects the services and steps the harness once so that the view is listening. Tests then either
 * set a mode and read the parts, or change the wallet afterwards and check whether the view
 * follows.
 */
#include "board/economy/CurrencyTracker.h"
#include "core/util/formatting/NumberFormatter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/accessories/AccessoryFixture.test.h"
#include "progression/accessories/BuyButtonView.h"

#include <gtest/gtest.h>

namespace Kestrix::Views
{
namespace
{

using Zoravel::Views::ButtonState;

// A buy button with its four parts on the wallet of a world scene.
struct BuyButton
{
    BuyButton()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        world.texts.Set("FREE", "FREE");
        world.texts.Set("THOUSAND_SHORT", "K");
        Engine::GameObject& object = harness.activeScene().CreateGameObject("ApplyButton");
        button = &object.AddComponent<Engine::UI::Button>();
        Engine::GameObject& label = object.CreateChild("Label");
        Engine::GameObject& panel = object.CreateChild("CostPanel");
        Engine::GameObject& icon = panel.CreateChild("Icon");
        view = &object.AddComponent<BuyButtonView>();
        view->ButtonLabel = label.AddComponent<Engine::UI::Text>();
        view->CostPanel = panel;
        view->CostLabel = panel.AddComponent<Engine::UI::Text>();
        view->CostIcon = icon.AddComponent<Engine::UI::Image>();
        view->Construct({formatter, wallet, world.texts});
        // Construct comes before this step because Start subscribes to the wallet only when the
        // services are already there.
        harness.Step();
    }
    float IconAlpha() const { return view->CostIcon->color().a; }
    bool IconShown() const { return view->CostIcon->gameObject().activeSelf(); }

    Engine::Testing::Harness harness;
    Zoravel::Accessories::Testing::AccessoryWorld world;
    // The formatter and the wallet both take references into world, so world has to be declared
    // above them: members are built in this order and destroyed in reverse.
    Util::NumberFormatter formatter{world.texts};
    Zoravel::Game::CurrencyTracker wallet{world.analytics, world.saves, world.bus};
    Engine::UI::Button* button = nullptr;
    BuyButtonView* view = nullptr;
};

TEST(BuyButtonViewTest, APriceShowsAndFollowsTheWallet)
{
    struct Case
    {
        const char* name;
        Data::CurrencyType currency;
        float price;
        float hearts;
        std::int64_t gems;
        const char* text;
        bool interactable;
        float iconAlpha;
        bool iconShown;
    };
    // A price of 1500 hearts against 1000 disables the button and halves the icon's alpha, while
    // 1500 against 1500 passes, so the comparison includes equality. Heart prices are abbreviated,
    // gem prices are written out in full, and 3 gems against none stay tappable.
    const Case cases[] = {
        {"hearts short", Data::CurrencyType::Hearts, 1500.0f, 1000.0f, 0, "1.50K", false, 0.5f, true},
        {"hearts exactly enough", Data::CurrencyType::Hearts, 1500.0f, 1500.0f, 0, "1.50K", true, 1.0f, true},
        {"gems short stay tappable", Data::CurrencyType::Gems, 3.0f, 0.0f, 0, "3", true, 1.0f, true},
        {"a large gem price", Data::CurrencyType::Gems, 12500.0f, 0.0f, 20000, "12,500", true, 1.0f, true},
        {"free", Data::CurrencyType::Hearts, 0.0f, 0.0f, 0, "FREE", true, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BuyButton b;
        // Plain writes to the save data notify nobody, so the balances go in first and SetBuyMode
        // makes the decision.
        b.world.saves.playerData.CoinBalance = c.hearts;
        b.world.saves.settings.GemBalance = c.gems;
        b.view->SetBuyMode({c.currency, c.price}, nullptr);
        EXPECT_EQ(b.view->CostLabel->text(), c.text);
        EXPECT_FALSE(b.view->ButtonLabel->gameObject().activeSelf());
        EXPECT_TRUE(b.view->CostPanel->activeSelf());
        EXPECT_EQ(b.button->interactable(), c.interactable);
        EXPECT_FLOAT_EQ(b.IconAlpha(), c.iconAlpha);
        EXPECT_EQ(b.IconShown(), c.iconShown);
    }
}

TEST(BuyButtonViewTest, EarningTheHeartsEnablesItAtOnce)
{
    BuyButton b;
    b.world.saves.playerData.CoinBalance = 1000.0f;
    b.view->SetBuyMode({Data::CurrencyType::Hearts, 1500.0f}, nullptr);
    ASSERT_FALSE(b.button->interactable());
    // 1000 + 500 just reaches the price of 1500. The view isn't called here, so only its wallet
    // subscription can enable the button.
    b.wallet.AddCoins(500.0f);
    EXPECT_TRUE(b.button->interactable());
    EXPECT_FLOAT_EQ(b.IconAlpha(), 1.0f);
}

TEST(BuyButtonViewTest, LabelModeIsAlwaysTappable)
{
    BuyButton b;
    b.view->SetBuyMode({Data::CurrencyType::Hearts, 1500.0f}, nullptr);
    b.view->SetLabelMode("Apply");
    // Clearing the price is what makes the button tappable whatever the wallet holds.
    EXPECT_FALSE(b.view->cost().has_value());
    EXPECT_EQ(b.view->ButtonLabel->text(), "Apply");
    EXPECT_TRUE(b.view->ButtonLabel->gameObject().activeSelf());
    EXPECT_FALSE(b.view->CostPanel->activeSelf());
    EXPECT_TRUE(b.button->interactable());
}

TEST(BuyButtonViewTest, ALockedButtonIgnoresTheWallet)
{
    BuyButton b;
    b.world.saves.playerData.CoinBalance = 1000.0f;
    b.view->SetBuyMode({Data::CurrencyType::Hearts, 1500.0f}, nullptr);
    // The lock is set after the price has disabled the button, so the disabled look is what gets
    // frozen, although the wallet then holds 6000 hearts for a price of 1500.
    b.view->State = ButtonState::Locked;
    b.wallet.AddCoins(5000.0f);
    EXPECT_FALSE(b.button->interactable());
    EXPECT_FLOAT_EQ(b.IconAlpha(), 0.5f);
}

TEST(BuyButtonViewTest, ADestroyedButtonHearsTheWalletNoMore)
{
    BuyButton b;
    b.view->SetBuyMode({Data::CurrencyType::Hearts, 1500.0f}, nullptr);
    Engine::Destroy(b.view->gameObject());
    // The step lets the destruction finish before the wallet sends its update.
    b.harness.Step();
    b.wallet.AddCoins(5000.0f); // would touch a destroyed view if it still listened
    SUCCEED();
}

} // namespace
} // namespace Kestrix::Views
