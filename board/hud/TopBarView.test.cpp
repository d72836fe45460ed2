/*
 * Checks the bar at the top of the board's screen through its labels, icons, buttons and position.
 * BarWorld builds a scene and a container around one TopBarView; a test then acts through the
 * wallet, the experience tracker, the signal bus, the fakes or the buttons and reads back what the
 * bar shows. The fakes are members of BarWorld that the container hands out, so a field changed in
 * a test is what the bar reads next. Some changes show at once, others after a signal, a payment
 * or a passed second.
 */
#include "board/hud/TopBarView.h"

#include "board/economy/BoostViewSignals.h"
#include "board/economy/CurrencyTracker.h"
#include "board/economy/ExperienceTracker.h"
#include "board/economy/IActiveBoosts.h"
#include "board/economy/IBoostView.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/grid/BoardFixture.test.h"
#include "board/purchases/IPurchasesView.h"
#include "board/trials/UpgradeTrialSignals.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{
namespace
{

using Views::TopBarView;

// The answers are fields set by the test, and nothing is derived: total is not worked out from
// stacked, ad and permanent, so a test has to set them to match. The defaults describe a player
// without boosts, whose multiplier is 1.
class FakeBoosts final : public IActiveBoosts
{
public:
    std::vector<StackedBoost> stacked;
    bool ad = false;
    bool permanent = false;
    int total = 1;
    Engine::TimeSpan remaining;
    std::vector<StackedBoost> StackedMultipliers() override { return stacked; }
    bool AdMultiplierActive() override { return ad; }
    bool PermanentDoubleHeartsActive() override { return permanent; }
    int TotalMultiplier() override { return total; }
    Engine::TimeSpan TimeRemaining() override { return remaining; }
};

class FakeIncome final : public ICurrencyGranter
{
public:
    float rate = 2500.0f;
    Engine::Event<float> paid;
    Engine::Sink<float> OnCoinRateUpdated() override { return paid; }
    float GetCurrencyMultiplier() override { return 1.0f; }
    float GetCurrencyPerSecond() override { return rate; }
};

// Notes what is asked of the screens the bar opens, in order, in one journal.
class RecordingShop final : public Kestrix::Views::IPurchasesView
{
public:
    explicit RecordingShop(std::vector<std::string>& journal) : journal_(journal) {}
    void ClearItems() override {}
    void UpdateCatalog() override {}
    void FilterGems() override { journal_.push_back("shop: gems"); }
    void QueueForDisplay() override { journal_.push_back("shop: queued"); }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}

private:
    std::vector<std::string>& journal_;
};

class RecordingBoostView final : public Views::IBoostView
{
public:
    explicit RecordingBoostView(std::vector<std::string>& journal) : journal_(journal) {}
    void QueueForDisplay() override { journal_.push_back("boosts: queued"); }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}

private:
    std::vector<std::string>& journal_;
};

struct BarOptions
{
    Engine::Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
    float canvasScale = 1.0f;
    std::map<WorldId, int> worldLevels{{WorldId::World1, 3}};
};

// The world scene with the bar on an overlay canvas over the real wallet and experience, fake
// boosts and income, and screens that note being opened. The world record: 1500 hearts, level 3
// with 20 points; 12 gems.
struct BarWorld
{
    explicit BarWorld(BarOptions options = {}) : w(Setup(options)) {}

    BoardSetup Setup(BarOptions options)
    {
        BoardSetup setup;
        setup.records =
            [options](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            data.CoinBalance = 1500.0f;
            data.ExperienceLevel = 3;
            data.ExperiencePoints = 20;
            settings.GemBalance = 12;
            settings.ExperienceLevel = options.worldLevels;
        };
        setup.scene = [this, options](Engine::Scene& scene)
        {
            scene.runtime().device().SetSafeArea(options.safeArea);
            Engine::GameObject& canvas = scene.CreateGameObject("CameraCanvas");
            Engine::UI::RectTransform::Of(canvas);
            canvas.AddComponent<Engine::UI::Canvas>().SetScaleFactor(options.canvasScale);
            Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(canvas, "TopBarView");
            // Stretched along the canvas's top edge, with the pivot on its own top edge: the size
            // delta adds nothing to the width and makes it 200 high. The anchored y is then the
            // offset from the canvas's top in canvas units, negative meaning lower.
            rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect.SetPivot({0.5f, 1.0f});
            rect.SetSizeDelta({0.0f, 200.0f});
            Engine::GameObject& object = rect.gameObject();
            bar = &object.AddComponent<TopBarView>();
            auto text = [&object](const char* name) {
                return Engine::Ref<Engine::UI::Text>(
                    object.CreateChild(name).AddComponent<Engine::UI::Text>());
            };
            auto image = [&object](const char* name) {
                return Engine::Ref<Engine::UI::Image>(
                    object.CreateChild(name).AddComponent<Engine::UI::Image>());
            };
            auto button = [&object](const char* name) {
                return Engine::Ref<Engine::UI::Button>(
                    object.CreateChild(name).AddComponent<Engine::UI::Button>());
            };
            bar->GemBalanceLabel = text("GemBalanceLabel");
            bar->CoinBalanceLabel = text("CoinBalanceLabel");
            bar->CoinRateLabel = text("CoinRateLabel");
            bar->ExperienceLevel = text("ExperienceLevel");
            Engine::UI::RectTransform::Of(bar->ExperienceLevel->gameObject())
                .SetAnchoredPosition({300.0f, -80.0f});
            bar->ExperiencePointsProgress = image("ExperiencePointsProgress");
            bar->DoubleImage = image("DoubleImage");
            bar->MultiplierText = text("MultiplierText");
            bar->MultiplierTimeText = text("MultiplierTimeText");
            bar->ActiveBoostAd2x = image("ActiveBoostAd2x");
            bar->ActiveBoost2x = image("ActiveBoost2x");
            bar->ActiveBoost4x = image("ActiveBoost4x");
            bar->ActiveBoost10x = image("ActiveBoost10x");
            bar->ActiveBoost50x = image("ActiveBoost50x");
            bar->ActiveBoost100x = image("ActiveBoost100x");
            bar->GemsButton = button("GemsButton");
            bar->BoostButton = button("BoostButton");
        };
        setup.bindLoop = [this](BoardWorld&, Di::Container& c)
        {
            // The real trackers, bound as singles under their interfaces, so wallet() and
            // experience() resolve the very objects the bar listens to.
            c.BindInterfacesAndSelfTo<CurrencyTracker>().AsSingle();
            c.BindInterfacesAndSelfTo<ExperienceTracker>().AsSingle();
            c.Bind<ICurrencyGranter>().FromInstance(income);
            c.Bind<IActiveBoosts>().FromInstance(boosts);
            c.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
            c.Bind<Kestrix::Views::IPurchasesView>().FromInstance(shop);
            c.Bind<Views::IBoostView>().FromInstance(boostView);
        };
        return setup;
    }

    ICurrencyTracker& wallet() { return w.container.Resolve<ICurrencyTracker>(); }
    IExperienceTracker& experience() { return w.container.Resolve<IExperienceTracker>(); }
    Di::SignalBus& signals() { return w.container.Resolve<Di::SignalBus>(); }
    std::string Text(const Engine::Ref<Engine::UI::Text>& label) const { return label->text(); }
    bool Shown(const Engine::Ref<Engine::UI::Image>& image) const { return image->gameObject().activeSelf(); }
    Engine::Vector2 Position() const
    {
        return Engine::UI::RectTransform::Of(bar->gameObject()).anchoredPosition();
    }
    // The multipliers whose icons show ("ad" for the doubler's).
    std::set<std::string> Icons() const
    {
        std::set<std::string> shown;
        const std::pair<const char*, Engine::Ref<Engine::UI::Image>> icons[] = {
            {"ad", bar->ActiveBoostAd2x}, {"2", bar->ActiveBoost2x},   {"4", bar->ActiveBoost4x},
            {"10", bar->ActiveBoost10x},  {"50", bar->ActiveBoost50x}, {"100", bar->ActiveBoost100x}};
        for (const auto& [name, icon] : icons)
            if (icon->gameObject().activeSelf())
                shown.insert(name);
        return shown;
    }

    Kestrix::Localization::Tests::FakeTextProvider texts{{{"THOUSAND_SHORT", "K"}}};
    Kestrix::Util::NumberFormatter formatter{texts};
    FakeBoosts boosts;
    FakeIncome income;
    // shop and boostView keep references to this vector, so it is declared before them, and a
    // copied BarWorld would still write to the first one's journal.
    std::vector<std::string> journal;
    RecordingShop shop{journal};
    RecordingBoostView boostView{journal};
    TopBarView* bar = nullptr;
    // Declared last because the callbacks of Setup use the members above; if bar came after it,
    // its initialiser would reset the pointer to null once the scene had filled it. Being last it
    // is also destroyed first, while the fakes are still alive.
    BoardWorld w;
};

TEST(TopBarView, StartsWithTheBalancesAndTheLevelAndFollowsTheWalletIncomeAndExperience)
{
    BarWorld b;
    TopBarView& bar = *b.bar;
    EXPECT_EQ(b.Text(bar.GemBalanceLabel), "12");
    EXPECT_EQ(b.Text(bar.CoinBalanceLabel), "1.50K");
    EXPECT_EQ(b.Text(bar.CoinRateLabel), "2.50K");
    EXPECT_EQ(bar.CoinRateLabel->color(), bar.defaultTextColor);
    EXPECT_EQ(b.Text(bar.ExperienceLevel), "3");
    // The fill is the points over the cost of the next level, 20 / toNext at the start. The cost
    // is asked of the tracker, so the test holds if the costs change.
    const int toNext = ExperienceTracker::XpForNextLevel(3);
    EXPECT_FLOAT_EQ(bar.ExperiencePointsProgress->fillAmount(), 20.0f / static_cast<float>(toNext));
    EXPECT_FALSE(b.Shown(bar.DoubleImage)) << "no boost runs";
    EXPECT_TRUE(b.Icons().empty());

    b.wallet().RewardGems(5, GemRewardReason::DailyBonus);
    b.wallet().AddCoins(250.0f);
    EXPECT_EQ(b.Text(bar.GemBalanceLabel), "17");
    EXPECT_EQ(b.Text(bar.CoinBalanceLabel), "1.75K");
    // income.rate still says 2500, so 41.50 can only be the event's argument.
    b.income.paid.Invoke(41.5f);
    EXPECT_EQ(b.Text(bar.CoinRateLabel), "41.50");

    b.experience().AddExperiencePoints(10);
    EXPECT_FLOAT_EQ(bar.ExperiencePointsProgress->fillAmount(), 30.0f / static_cast<float>(toNext));
    // The 30 points already held plus toNext pass the requirement, so the level goes from 3 to 4.
    // Only an upper bound on the fill is checked, which keeps the cost of the next level out of
    // the test.
    b.experience().AddExperiencePoints(toNext);
    EXPECT_EQ(b.Text(bar.ExperienceLevel), "4");
    EXPECT_LT(bar.ExperiencePointsProgress->fillAmount(), 0.5f) << "the points start again for level 4";
}

TEST(TopBarView, TheBoostSignalsShowTheBadgeTheRateColourAndAnIconPerRunningMultiplier)
{
    struct Case
    {
        const char* name;
        // The multiplier the fake reports. Where boosts run, the rows give it as their sum: 2 + 4
        // = 6 for two boosts, and the doubler's 2 plus 2 + 4 + 10 + 50 + 100 makes 168.
        int total;
        bool ad;
        bool permanent;
        std::vector<int> stacked;
        std::set<std::string> icons;
    };
    // The ad and the permanent upgrade share the one "ad" icon; a multiplier of 3 gets the badge
    // and the colour but no icon of its own.
    const Case cases[] = {
        {"nothing runs", 1, false, false, {}, {}},
        {"the doubler", 2, true, false, {}, {"ad"}},
        {"the upgrade", 2, false, true, {}, {"ad"}},
        {"two boosts", 6, false, false, {2, 4}, {"2", "4"}},
        {"every icon", 168, true, false, {2, 4, 10, 50, 100}, {"ad", "2", "4", "10", "50", "100"}},
        {"no icon for 3x", 3, false, false, {3}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BarWorld b;
        TopBarView& bar = *b.bar;
        b.boosts.total = c.total;
        b.boosts.ad = c.ad;
        b.boosts.permanent = c.permanent;
        for (int multiplier : c.stacked)
        {
            StackedBoost boost;
            boost.Multiplier = multiplier;
            b.boosts.stacked.push_back(boost);
        }
        // The bar was built before the fake was filled, so it needs this signal to read the boosts
        // again.
        b.signals().Fire(Views::UpdateActiveBoostsSignal{});
        EXPECT_EQ(b.Shown(bar.DoubleImage), c.total >= 2);
        if (c.total >= 2)
        {
            EXPECT_EQ(b.Text(bar.MultiplierText), "x" + std::to_string(c.total));
        }
        EXPECT_EQ(b.Icons(), c.icons);
        // The rate label takes the colour at the next payment.
        b.income.paid.Invoke(10.0f);
        EXPECT_EQ(bar.CoinRateLabel->color(), c.total >= 2 ? bar.highlightedTextColor : bar.defaultTextColor);
    }
}

TEST(TopBarView, TrialsRefreshTheBoostsAndTheTimeLeftComesEverySecond)
{
    BarWorld b;
    TopBarView& bar = *b.bar;
    b.boosts.total = 2;
    b.boosts.permanent = true;
    b.boosts.remaining = Engine::TimeSpan::MaxValue();
    b.signals().Fire(Game::TrialStartedSignal{Kestrix::Data::PurchaseData::Id::DoubleHearts});
    EXPECT_TRUE(b.Shown(bar.DoubleImage));
    EXPECT_EQ(b.Icons(), std::set<std::string>{"ad"});
    EXPECT_EQ(b.Text(bar.MultiplierTimeText), "∞");
    // The size follows the text as it was when the badge was refreshed.
    EXPECT_EQ(bar.MultiplierTimeText->fontSize(), 16);
    // The fake still reports the upgrade, so what changes is the size: this refresh finds ∞ in the
    // label, where the first one found the earlier text, and picks 40 instead of 16.
    b.signals().Fire(Game::TrialEndedSignal{Kestrix::Data::PurchaseData::Id::DoubleHearts});
    EXPECT_EQ(bar.MultiplierTimeText->fontSize(), 40);

    // 330 seconds are 5 x 60 + 30, hence "5M 30S". The two steps stop at 0.5 seconds, before the
    // first tick, and at 1.1, just after it; no signal is fired, so the timer alone rewrites the
    // label.
    b.boosts.remaining = Engine::TimeSpan::FromSeconds(330.0);
    b.w.harness->StepSeconds(0.5);
    EXPECT_EQ(b.Text(bar.MultiplierTimeText), "∞") << "not yet a second";
    b.w.harness->StepSeconds(0.6);
    EXPECT_EQ(b.Text(bar.MultiplierTimeText), "5M 30S");
    b.boosts.total = 1;
    b.boosts.permanent = false;
    b.w.harness->StepSeconds(1.0);
    EXPECT_TRUE(b.Shown(bar.DoubleImage)) << "the badge changes only on the signals";
}

TEST(TopBarView, TheGemsButtonOpensTheShopOnItsGemsAndTheBoostButtonOpensOnlyFromTheThreshold)
{
    // The threshold is 6; the player's best world is at 5.
    BarWorld b({.worldLevels = {{WorldId::World1, 3}, {WorldId::World2, 5}}});
    TopBarView& bar = *b.bar;
    bar.GemsButton->Press();
    bar.BoostButton->Press();
    // The order counts: the gems filter is set before the shop is queued. The boost button's press
    // leaves no entry, since the best level, 5, is below 6.
    EXPECT_EQ(b.journal, (std::vector<std::string>{"shop: gems", "shop: queued"}));

    b.journal.clear();
    b.experience().AddExperiencePoints(ExperienceTracker::XpForNextLevel(3)); // level 4, still below
    bar.BoostButton->Press();
    EXPECT_TRUE(b.journal.empty());

    // Moves the saves straight to level 5 with no points, in both places the level is kept,
    // without going through the tracker. From there the loop pays the exact costs of levels 5, 6
    // and 7, giving three level-ups to 6, 7 and 8.
    b.w.saveManager.settings.ExperienceLevel[WorldId::World1] = 5;
    b.w.saveManager.playerData.ExperienceLevel = 5;
    b.w.saveManager.playerData.ExperiencePoints = 0;
    for (int level = 5; level < 8; ++level)
        b.experience().AddExperiencePoints(ExperienceTracker::XpForNextLevel(level));
    ASSERT_EQ(b.Text(bar.ExperienceLevel), "8");
    // If the bar added a listener at each of the levels 6, 7 and 8, this one press would leave
    // three entries.
    bar.BoostButton->Press();
    EXPECT_EQ(b.journal, (std::vector<std::string>{"boosts: queued"}))
        << "one listener after three level-ups";

    // Another world past the threshold opens it from the start.
    BarWorld other({.worldLevels = {{WorldId::World1, 3}, {WorldId::World2, 6}}});
    other.bar->BoostButton->Press();
    EXPECT_EQ(other.journal, (std::vector<std::string>{"boosts: queued"}));
}

TEST(TopBarView, RestsBelowTheScreensTopInsetAndMovesDownByItForABanner)
{
    struct Case
    {
        const char* name;
        float safeHeight;
        float scale;
        float rest;
        float lowered;
    };
    // The numbers follow from the inset in canvas units, which is pixels divided by scale: rest is
    // 25 minus half of it, lowered is rest minus all of it. For 100 pixels at scale 1 that is 25 -
    // 50 = -25 and -25 - 100 = -125; at scale 2 the inset is 50, giving 25 - 25 = 0 and 0 - 50 =
    // -50.
    const Case cases[] = {
        {"no notch", 1920.0f, 1.0f, 25.0f, 25.0f},
        {"no notch, scaled", 1920.0f, 2.0f, 25.0f, 25.0f},
        {"a notch of 100 pixels", 1820.0f, 1.0f, -25.0f, -125.0f},
        {"a notch on a canvas at twice the scale", 1820.0f, 2.0f, 0.0f, -50.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BarWorld b({.safeArea = {0.0f, 0.0f, 1080.0f, c.safeHeight}, .canvasScale = c.scale});
        TopBarView& bar = *b.bar;
        EXPECT_EQ(b.Position(), (Engine::Vector2{0.0f, c.rest}));
        bar.LowerBannerPosition(-150.0f);
        EXPECT_EQ(b.Position(), (Engine::Vector2{0.0f, c.lowered})) << "the banner's height is not used";
        bar.RaiseBannerPosition();
        EXPECT_EQ(b.Position(), (Engine::Vector2{0.0f, c.rest}));
        // The second lowering, with the default argument, lands where the first did with -150, so
        // repeated moves do not add up.
        bar.LowerBannerPosition();
        EXPECT_EQ(b.Position(), (Engine::Vector2{0.0f, c.lowered}));
    }
}

TEST(TopBarView, TheStarsFlyToTheLevelLabelInWorldSpace)
{
    BarWorld b;
    // The camera shows the screen at one unit per pixel around its centre.
    const Engine::Vector3 screen = b.bar->ExperienceLevel->transform().position();
    const Engine::Vector3 world = b.bar->ExperienceLevelPosition();
    EXPECT_NEAR(world.x, screen.x - 540.0f, 0.01f);
    EXPECT_NEAR(world.y, screen.y - 960.0f, 0.01f);
    EXPECT_GT(world.y, 800.0f) << "near the top of the view";
}

TEST(TopBarView, ADestroyedBarHearsNothingMore)
{
    BarWorld b;
    // From here b.bar points to a destroyed object and must not be used. The step gives the
    // destruction a frame to take effect before the listeners are checked.
    Engine::Destroy(b.bar->gameObject());
    b.w.harness->Step();
    EXPECT_TRUE(b.income.paid.Empty());
    // These calls need no check of their own: a handler left connected would run on the destroyed
    // bar. The two seconds at the end cover the one-second timer.
    b.signals().Fire(Views::UpdateActiveBoostsSignal{});
    b.signals().Fire(Game::TrialEndedSignal{});
    b.wallet().AddCoins(10.0f);
    b.experience().AddExperiencePoints(ExperienceTracker::XpForNextLevel(3));
    b.w.harness->StepSeconds(2.0);
    // Shows that the level-up really took place, from 3 to 4, with no bar to hear it.
    EXPECT_EQ(b.w.saveManager.playerData.ExperienceLevel, 4);
}

} // namespace
} // namespace Zoravel::Game::Tests
