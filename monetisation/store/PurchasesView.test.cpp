/*
 * Runs the shop view on the real purchases service and the local store, with hand-made fakes for
 * trials, adverts and the purchase command. The fixture fills the game data, derives the store's
 * catalogue from it, registers row templates and binds the pools, and only then constructs and
 * starts the shop. A test then arranges saves, trials, random draws or remote settings, rebuilds
 * or opens the shop, and reads back the scene's children, the banner objects, the analytics events
 * or the fakes' records. Tests that loop over cases share one fixture, so they must undo what the
 * previous case left.
 */
#include "monetisation/store/PurchasesView.h"

#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/ShopSignals.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "monetisation/store/IUpgradeTrialManager.h"
#include "monetisation/store/StoreTestKit.test.h"
#include "monetisation/store/UpgradesButton.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/testing/ScriptedRandomSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Views
{
namespace
{

using ::testing::ElementsAre;
using Store::Tests::CatalogueEntry;
using Store::Tests::Product;
using Store::Tests::ProductId;
using Type = Data::ProductType;

// All three overloads write to one list, so a test sees a purchase whichever way the shop asks for
// it. The callback of the third is dropped: anything handed over to run afterwards does not run
// here.
class RecordingCommand final : public Store::IPurchaseUpgradeCommand
{
public:
    void Invoke(const Store::ICatalogItem& item) override { bought.push_back(item.PurchaseId()); }
    void Invoke(ProductId id) override { bought.push_back(id); }
    void Invoke(const Store::ICatalogItem& item, std::function<void()>, bool) override { bought.push_back(item.PurchaseId()); }
    std::vector<ProductId> bought;
};

// The completion callback is ignored, so a test sees the request for a break and nothing that
// would follow it.
class RecordingBreaks final : public Util::Ads::IInterstitialController
{
public:
    void InsertInterstitialIfNecessary(Util::Ads::AdPlacementType placement, std::function<void()>) override
    {
        asked.push_back(placement);
    }
    std::vector<Util::Ads::AdPlacementType> asked;
};

// The set of available products is the one switch. The answer for a single product and the answer
// for any product both come from it, so they cannot disagree. Trialling a product records it but
// leaves it in the set, and no trial ever counts as active.
class FakeTrials final : public Zoravel::Game::IUpgradeTrialManager
{
public:
    // Fills the {0} of TRY_UPGRADE_BUTTON, which makes the row's button read "Try 5 min".
    int DurationInMinutes() const override { return 5; }
    bool IsTrialAvailable(ProductId id) const override { return available.contains(id); }
    bool IsTrialActive(ProductId) const override { return false; }
    void TrialProduct(const Store::ICatalogItem& item) override { trialled.push_back(item.PurchaseId()); }
    bool AnyTrialAvailable() const override { return !available.empty(); }
    std::set<ProductId> available;
    std::vector<ProductId> trialled;
};

// Fills the fields that the upgrade, gem and daily gems views share through their base. Each
// template calls it first and then adds the children of its own kind.
void BuildRow(Engine::GameObject& root, Zoravel::Views::MTXItemView& view)
{
    view.BuyButton = root.CreateChild("BuyButton").AddComponent<Engine::UI::Button>();
    view.Price = root.CreateChild("Price").AddComponent<Engine::UI::Text>();
}

// The order matters twice: the shelves are expected to show the packs in this order, and the
// position sets the gem amount, from 10 for the first to 70 for the seventh.
const std::vector<ProductId> GemPacks{ProductId::MicroGemPack, ProductId::TinyGemPack,  ProductId::SmallGemPack,
                                      ProductId::MediumGemPack, ProductId::LargeGemPack, ProductId::ExtraLargeGemPack,
                                      ProductId::HugeGemPack};

// The shop over the real store front and the local store, in an empty scene, with templates that
// hold only what the tests read.
class ShopTest : public ::testing::Test
{
public:
    // The steps depend on each other: the catalogue is built from the finished game data, the
    // pools use templates and a group object made before them, and the shop needs both the pools
    // and the purchases object that Make creates.
    ShopTest()
    {
        for (ProductId id : {ProductId::NoAds, ProductId::DoubleHearts})
            rig.gameData.Purchases.push_back(Product(id, Type::NonConsumable));
        // Must follow the loop directly, while the last entry is still DoubleHearts. NoAds keeps
        // no token, so one row shows a localised text and the other falls back to the store's
        // description.
        rig.gameData.Purchases.back().DescriptionTextToken = "UPGRADE_DOUBLE_HEARTS";
        for (std::size_t i = 0; i < GemPacks.size(); ++i)
            rig.gameData.Purchases.push_back(Product(GemPacks[i], Type::Consumable, 10 * static_cast<int>(i + 1)));
        // Two subscriptions to tell apart: the one with a gem pack is listed as a delivery, while
        // AdPass, without a pack, must never appear.
        rig.gameData.Purchases.push_back(Product(ProductId::GemDelivery, Type::Subscription, 100));
        rig.gameData.Purchases.push_back(Product(ProductId::AdPass, Type::Subscription));
        // Deriving the catalogue from the game data keeps the two in step, so a product added
        // above is on sale without a second edit. Each one costs 1.99.
        std::vector<std::string> sold;
        for (const auto& data : rig.gameData.Purchases)
            sold.push_back(CatalogueEntry(Engine::EnumToString(data.PurchaseId), Engine::EnumToString(data.ProductType),
                                          "1.99"));

        // Subscribers are optional because the fixture itself listens to none of these signals.
        rig.signals.Declare<CloseShopSignal>().OptionalSubscriber();
        rig.signals.Declare<RefreshShopSignal>().OptionalSubscriber();
        rig.signals.Declare<ShowUpgradeShopSignal>().OptionalSubscriber();
        rig.harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        rig.harness.LoadScene("Run");
        // Built here and not as a plain member, so that it comes after the scene has been loaded.
        remote.emplace(rig.harness);
        Engine::Resources& resources = rig.harness.runtime().resources();
        // The trial button and the upsell tag are separate children, since the shop shows and
        // hides each on its own and the tests read their active state.
        resources.RegisterTemplate(PurchasesView::UpgradePool::TemplatePath, [](Engine::GameObject& root)
        {
            auto& view = root.AddComponent<Zoravel::Views::MTXUpgradeItemView>();
            BuildRow(root, view);
            view.Description = root.CreateChild("Description").AddComponent<Engine::UI::Text>();
            Engine::GameObject& trial = root.CreateChild("TrialButton");
            view.TrialButton = trial.AddComponent<Engine::UI::Button>();
            view.TrialButtonText = trial.CreateChild("Text").AddComponent<Engine::UI::Text>();
            view.UpsellTag = root.CreateChild("UpsellTag");
        });
        // Contents is the parent of the shelf's gem cells; Listed walks its children to name the
        // packs on a shelf.
        resources.RegisterTemplate(PurchasesView::ShelfPool::TemplatePath, [](Engine::GameObject& root)
        { root.AddComponent<Zoravel::Views::MTXGemShelfView>().Contents = root.CreateChild("Contents"); });
        resources.RegisterTemplate(PurchasesView::GemPool::TemplatePath, [](Engine::GameObject& root)
        {
            auto& view = root.AddComponent<Zoravel::Views::MTXGemItemView>();
            BuildRow(root, view);
            view.GemAmount = root.CreateChild("GemAmount").AddComponent<Engine::UI::Text>();
        });
        resources.RegisterTemplate(PurchasesView::DailyGemsPool::TemplatePath, [](Engine::GameObject& root)
        {
            auto& view = root.AddComponent<Zoravel::Views::MTXDailyGemsItemView>();
            BuildRow(root, view);
            view.TotalGems = root.CreateChild("TotalGems").AddComponent<Engine::UI::Text>();
        });
        // Carries the group name that the pools below are bound under.
        rig.harness.activeScene().CreateGameObject(PurchasesView::Group);
        container.AttachScene(rig.harness.runtime(), &rig.harness.activeScene());
        // The initial sizes cover the fullest listing in these tests: two upgrades, three shelves,
        // seven gem cells and one delivery.
        container.BindPool<PurchasesView::UpgradePool>().WithInitialSize(6).FromComponentInNewPrefabResource(
            PurchasesView::UpgradePool::TemplatePath).UnderTransformGroup(PurchasesView::Group);
        container.BindPool<PurchasesView::ShelfPool>().WithInitialSize(7).FromComponentInNewPrefabResource(
            PurchasesView::ShelfPool::TemplatePath).UnderTransformGroup(PurchasesView::Group);
        container.BindPool<PurchasesView::GemPool>().WithInitialSize(7).FromComponentInNewPrefabResource(
            PurchasesView::GemPool::TemplatePath).UnderTransformGroup(PurchasesView::Group);
        container.BindPool<PurchasesView::DailyGemsPool>().WithInitialSize(2).FromComponentInNewPrefabResource(
            PurchasesView::DailyGemsPool::TemplatePath).UnderTransformGroup(PurchasesView::Group);
        container.Start();

        // Creates rig.purchases, which Construct dereferences below, so it cannot move further
        // down.
        rig.Make(sold);
        Engine::GameObject& object = rig.harness.activeScene().CreateGameObject("pnlPurchases");
        clips = &rig.harness.activeScene().CreateGameObject("Clips").AddComponent<AudioClips>();
        // Content stays a separate child, so the banner objects beside it never count as rows in
        // Listed.
        Engine::GameObject& noAds = object.CreateChild("BonusNoAds");
        Engine::GameObject& removeBanner = object.CreateChild("RemoveBannerText");
        Engine::GameObject& trialBanner = object.CreateChild("UpgradeTrialAvailableBanner");
        shop = &object.AddComponent<PurchasesView>();
        shop->content = object.CreateChild("Content");
        shop->BonusNoAds = noAds;
        shop->removeBannerTextField = removeBanner;
        shop->UpgradeTrialAvailableBanner = trialBanner;
        // The services are matched by position, so their order here must follow the shop's own
        // list of services.
        shop->Construct({{overlay, *clips, display},
                         *rig.purchases,
                         command,
                         remote->settings(),
                         breaks,
                         rig.analytics,
                         rig.saves,
                         trials,
                         texts,
                         rig.gameData,
                         container.Resolve<PurchasesView::UpgradePool>(),
                         container.Resolve<PurchasesView::ShelfPool>(),
                         container.Resolve<PurchasesView::GemPool>(),
                         container.Resolve<PurchasesView::DailyGemsPool>(),
                         random,
                         rig.signals});
        // Initialises the purchases only now, with the shop already constructed, and runs one
        // frame in which the store ticks.
        rig.Start();
    }
    // Runs before any member is destroyed, so the container is disposed of while the harness and
    // its scene still exist.
    ~ShopTest() override { container.Dispose(); }

    // What the list shows, in order: rows by product, shelves by the products of their cells.
    std::vector<std::string> Listed() const
    {
        // Reads the scene and not the shop's state. Active flags are not checked, so a row that a
        // rebuild failed to take out of Content would show up as an extra entry.
        std::vector<std::string> rows;
        Engine::Transform& content = shop->content->transform();
        for (int i = 0; i < content.childCount(); ++i)
        {
            Engine::GameObject& child = content.GetChild(i).gameObject();
            if (auto* shelf = child.GetComponent<Zoravel::Views::MTXGemShelfView>())
            {
                // One string per shelf, such as "shelf MediumGemPack LargeGemPack
                // ExtraLargeGemPack", so a single comparison checks the grouping as well as the
                // order.
                std::string cells = "shelf";
                Engine::Transform& contents = shelf->Contents->transform();
                for (int c = 0; c < contents.childCount(); ++c)
                    cells += " " + Engine::EnumToString(
                                       contents.GetChild(c).gameObject().GetComponent<Zoravel::Views::MTXGemItemView>()->productId());
                rows.push_back(cells);
            }
            else if (auto* row = child.GetComponent<Zoravel::Views::MTXItemView>())
                rows.push_back(Engine::EnumToString(row->productId()));
            else if (auto* upgrade = child.GetComponent<Zoravel::Views::MTXUpgradeItemView>())
                rows.push_back(Engine::EnumToString(upgrade->productId()));
            else if (auto* daily = child.GetComponent<Zoravel::Views::MTXDailyGemsItemView>())
                rows.push_back(Engine::EnumToString(daily->productId()));
        }
        return rows;
    }
    std::string Banner() const
    {
        // Joins the parts that are showing, so the result is "NoAds+Text", "Trial" or empty when
        // things are right. Both banners at once would give "NoAds+TextTrial" and fail every
        // comparison.
        std::string shown;
        if (shop->BonusNoAds->activeSelf())
            shown += "NoAds";
        if (shop->removeBannerTextField->activeSelf())
            shown += "+Text";
        if (shop->UpgradeTrialAvailableBanner->activeSelf())
            shown += "Trial";
        return shown;
    }
    std::vector<std::string> Events(const std::string& prefix) const
    {
        std::vector<std::string> found;
        // Searching from position 0 only makes this a test for a prefix. The first parameter's
        // value is appended, as in "PurchaseMismatch NoAds"; an event without parameters gives its
        // bare name.
        for (const auto& event : rig.analytics.events)
            if (event.name.rfind(prefix, 0) == 0)
                found.push_back(event.name + (event.parameters.empty() ? "" : " " + event.parameters[0].second));
        return found;
    }

    // Declared first and so destroyed last: remote is built on its harness and must go before it.
    Store::Tests::StoreRig rig;
    std::optional<Kestrix::Testing::TestRemoteSettings> remote;
    Di::Container container;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager display;
    AudioClips* clips = nullptr;
    RecordingCommand command;
    RecordingBreaks breaks;
    FakeTrials trials;
    Localization::Tests::FakeTextProvider texts{{{"UPGRADE_DOUBLE_HEARTS", "Twice the hearts"},
                                                 {"TRY_UPGRADE_BUTTON", "Try {0} min"}}};
    Engine::Testing::ScriptedRandomSource random;
    // Not owned: the component belongs to the pnlPurchases object in the scene.
    PurchasesView* shop = nullptr;
};

// Seven packs at three to a shelf give 3 + 3 + 1, so the last shelf is only partly filled and must
// still be shown. The delivery follows the shelves as a row of its own.
TEST_F(ShopTest, SevenGemPacksStandOnShelvesOfThreeThreeAndOne)
{
    shop->FilterGems();
    shop->ClearAndUpdate();
    EXPECT_THAT(Listed(), ElementsAre("shelf MicroGemPack TinyGemPack SmallGemPack",
                                      "shelf MediumGemPack LargeGemPack ExtraLargeGemPack", "shelf HugeGemPack",
                                      "GemDelivery"))
        << "a subscription that is no delivery gets no row";
    shop->ClearAndUpdate();
    EXPECT_EQ(Listed().size(), 4u) << "a rebuild starts from an empty list";
}

// The cases run in order on one shop. The filter is not reset between them, so the unfiltered case
// has to come first, and each later one sets the filter it needs.
TEST_F(ShopTest, MembershipFollowsTheFilterPurchasesAndRunningDeliveries)
{
    struct Case
    {
        const char* name;
        std::function<void(ShopTest&)> arrange;
        std::vector<std::string> listed;
    };
    const std::string packs1 = "shelf MicroGemPack TinyGemPack SmallGemPack";
    const std::string packs2 = "shelf MediumGemPack LargeGemPack ExtraLargeGemPack";
    const std::vector<Case> cases{
        {"unfiltered", [](ShopTest&) {}, {"NoAds", "DoubleHearts", packs1, packs2, "shelf HugeGemPack", "GemDelivery"}},
        {"upgrades", [](ShopTest& t) { t.shop->FilterUpgrades(); }, {"NoAds", "DoubleHearts"}},
        {"a bought upgrade", [](ShopTest& t) { t.rig.saves.settings.MarkAsPurchased(ProductId::NoAds); t.shop->FilterUpgrades(); },
         {"DoubleHearts"}},
        {"a running delivery",
         [](ShopTest& t)
         {
             // An empty entry is enough: being present under the product's id makes the delivery
             // count as running, and its row goes while the shelves stay.
             t.rig.saves.settings.DailyDeliveries[ProductId::GemDelivery] = {};
             t.shop->FilterGems();
         },
         {packs1, packs2, "shelf HugeGemPack"}},
        {"a hide clears the filter", [](ShopTest& t) { t.shop->FilterUpgrades(); t.shop->Hide(); },
         {"NoAds", "DoubleHearts", packs1, packs2, "shelf HugeGemPack", "GemDelivery"}},
    };
    for (const Case& c : cases)
    {
        // Clears the flags of the previous case. Without this the NoAds bought in the third case
        // would still be missing from the last listing, which expects every product.
        rig.saves.settings.PurchaseStatus.clear();
        rig.saves.settings.DailyDeliveries.clear();
        c.arrange(*this);
        shop->ClearAndUpdate();
        EXPECT_EQ(Listed(), c.listed) << c.name;
    }
}

// Only DoubleHearts has a trial, so the two rows check opposite outcomes side by side: token
// against store description, tag against no tag, trial button against none.
TEST_F(ShopTest, AnUpgradeRowShowsItsDescriptionUpsellAndTrial)
{
    trials.available = {ProductId::DoubleHearts};
    // With nothing bought and a trial on offer the rebuild draws once to choose the bottom banner,
    // so one value is scripted for the one rebuild.
    random.Add({0.0});
    shop->FilterUpgrades();
    shop->ClearAndUpdate();
    Engine::Transform& content = shop->content->transform();
    // Stops the test here if a row is missing, because the next lines dereference both.
    ASSERT_EQ(content.childCount(), 2);
    auto& noAds = *content.GetChild(0).gameObject().GetComponent<Zoravel::Views::MTXUpgradeItemView>();
    auto& hearts = *content.GetChild(1).gameObject().GetComponent<Zoravel::Views::MTXUpgradeItemView>();
    EXPECT_EQ(noAds.Description->text(), "About NoAds") << "no token: the store's description";
    EXPECT_EQ(hearts.Description->text(), "Twice the hearts");
    // The second line is the catalogue's price text, a dollar sign put before 1.99.
    EXPECT_EQ(hearts.Price->text(), "Permanent\n$1.99");
    EXPECT_FALSE(noAds.UpsellTag->activeSelf()) << "never on NoAds";
    EXPECT_TRUE(hearts.UpsellTag->activeSelf());
    EXPECT_FALSE(noAds.TrialButton->gameObject().activeSelf());
    ASSERT_TRUE(hearts.TrialButton->gameObject().activeSelf());
    EXPECT_EQ(hearts.TrialButtonText->text(), "Try 5 min");
    hearts.TrialButton->Press();
    EXPECT_THAT(trials.trialled, ElementsAre(ProductId::DoubleHearts));
    hearts.BuyButton->Press();
    // Exactly one purchase after both presses also shows that the trial button did not buy
    // anything.
    EXPECT_THAT(command.bought, ElementsAre(ProductId::DoubleHearts));
}

// The row passes a single argument, so {1} has nothing to fill it and the last brace never closes.
// The text must come through raw, without an exception ending the rebuild.
TEST_F(ShopTest, ATrialFormatThatDoesNotFitIsShownAsItIs)
{
    // Replaces the contents of the provider the shop was constructed with, so the next rebuild
    // reads the new text.
    texts = Localization::Tests::FakeTextProvider{{{"TRY_UPGRADE_BUTTON", "Try {1} min {"}}};
    trials.available = {ProductId::NoAds};
    random.Add({0.0});
    shop->FilterUpgrades();
    EXPECT_NO_THROW(shop->ClearAndUpdate());
    auto& row = *shop->content->transform().GetChild(0).gameObject().GetComponent<Zoravel::Views::MTXUpgradeItemView>();
    EXPECT_EQ(row.TrialButtonText->text(), "Try {1} min {");
}

// Every state is rebuilt twice, since one rebuild could not show that an unchanged list stays
// unreported. The resolution is expected once the mismatch list is empty, even though DoubleHearts
// is still unpaid.
TEST_F(ShopTest, MismatchAndUnpaidListsAreReportedOnceAndTheResolutionOnce)
{
    // NoAds has a receipt but no flag; DoubleHearts a flag but no receipt.
    rig.purchases->PurchaseProduct(ProductId::NoAds);
    // Frames in which the local store ticks and completes the purchase, leaving the receipt that
    // the erased flag below must contradict.
    rig.harness.Step(2);
    rig.saves.settings.PurchaseStatus.erase(ProductId::NoAds);
    rig.saves.settings.MarkAsPurchased(ProductId::DoubleHearts);
    // Drops what was logged during the purchase itself, so that only the rebuilds' reports are
    // compared.
    rig.analytics.events.clear();
    shop->ClearAndUpdate();
    shop->ClearAndUpdate();
    EXPECT_THAT(Events("Purchase"), ElementsAre("PurchaseMismatch NoAds", "PurchaseUnpaid DoubleHearts"));
    // Gives NoAds the flag that matches its receipt, which ends the mismatch.
    rig.saves.settings.MarkAsPurchased(ProductId::NoAds);
    shop->ClearAndUpdate();
    shop->ClearAndUpdate();
    EXPECT_THAT(Events("Purchase"),
                ElementsAre("PurchaseMismatch NoAds", "PurchaseUnpaid DoubleHearts", "PurchaseMismatch_Resolved"));
}

TEST_F(ShopTest, TheBottomBannerFollowsPurchasesAndTrialsWithAnEvenDrawWhenBoth)
{
    EXPECT_EQ(Banner(), "NoAds+Text") << "nothing bought, no trial";
    trials.available = {ProductId::NoAds};
    // One draw for each of the three rebuilds: 0.0 picks the trial banner and 0.99 the NoAds one.
    // The values lie near the two ends, so the exact halfway point is not tested.
    random.Add({0.0, 0.99, 0.0});
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i)
    {
        shop->ClearAndUpdate();
        drawn.push_back(Banner());
    }
    EXPECT_THAT(drawn, ElementsAre("Trial", "NoAds+Text", "Trial")) << "drawn anew on every rebuild";
    // A gem pack counts as a purchase too. It rules out the NoAds banner, so the trial banner is
    // shown without a draw and no further value is scripted.
    rig.saves.settings.MarkAsPurchased(ProductId::SmallGemPack);
    shop->ClearAndUpdate();
    EXPECT_EQ(Banner(), "Trial");
    trials.available.clear();
    shop->ClearAndUpdate();
    EXPECT_EQ(Banner(), "");
}

TEST_F(ShopTest, ClosingTheShopAsksForItsInterstitial)
{
    shop->InsertInterstitialIfNecessaryAndHide();
    EXPECT_THAT(breaks.asked, ElementsAre(Util::Ads::AdPlacementType::ClosePurchaseViewInterstitial));
}

// "Everything" is neither of the two filter names above it and leaves the list whole. Opening the
// gems alone is the one case that logs ShowGemStore.
TEST_F(ShopTest, TheUpgradesButtonOpensTheShopAsTheRemoteFilterSays)
{
    struct Case
    {
        const char* filter;
        std::vector<std::string> listed;
        int gemStoreEvents;
    };
    const std::string all = "NoAds DoubleHearts shelf shelf shelf GemDelivery";
    for (const Case& c : {Case{"GemsOnly", {"shelf", "shelf", "shelf", "GemDelivery"}, 1},
                          Case{"UpgradesOnly", {"NoAds", "DoubleHearts"}, 0},
                          Case{"Everything", {"NoAds", "DoubleHearts", "shelf", "shelf", "shelf", "GemDelivery"}, 0}})
    {
        remote->SetAndActivate({{"UpgradeStoreFilter", c.filter}});
        rig.harness.Step(3);
        // Events from earlier cases would otherwise be added to this case's count.
        rig.analytics.events.clear();
        Engine::GameObject& object = rig.harness.activeScene().CreateGameObject("UpgradesButton");
        auto& button = object.AddComponent<Zoravel::UI::UpgradesButton>();
        button.Construct({*shop, remote->settings()});
        button.ShowUpgrades();
        shop->Show();
        std::vector<std::string> kinds;
        // Cuts a shelf's string down to "shelf", as this test is about which kinds of row appear
        // and not which packs stand where.
        for (const std::string& row : Listed())
            kinds.push_back(row.rfind("shelf", 0) == 0 ? "shelf" : row);
        EXPECT_EQ(kinds, c.listed) << c.filter;
        int gemStore = 0;
        // The comparison adds 1 for a match and 0 otherwise, so a doubled event would fail the
        // case.
        for (const auto& event : rig.analytics.events)
            gemStore += event.name == "ShowGemStore";
        EXPECT_EQ(gemStore, c.gemStoreEvents) << c.filter;
        // Hiding clears the filter, so the next case starts from an unfiltered shop.
        shop->Hide();
    }
}

} // namespace
} // namespace Kestrix::Views
