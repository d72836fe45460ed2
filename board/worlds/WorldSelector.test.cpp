/*
 * Drives the world chooser dialog, its world cards, its gem pack offer and its price formatting
 * with GoogleTest, over a board scene whose collaborators are scripted fakes. SelectorWorld builds
 * the scene in its constructor, registers the templates and binds the fakes by instance, so a test
 * and the dialog look at the same objects. Saved records and remote values go in through
 * SelectorOptions because they are needed while the scene is built; rules, prices and the store
 * can still be changed until Open() draws the cards. Tests then click buttons or move the wall
 * clock, and read back card fields, saved settings and the calls the fakes recorded. OfferWorld
 * extends this with a catalogue of gem packs.
 */
#include "board/badges/IBadgeCollectionView.h"
#include "board/badges/IBadgeItemViewFactory.h"
#include "board/grid/BoardFixture.test.h"
#include "board/hud/IInfoView.h"
#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchases.h"
#include "board/purchases/IPurchasesView.h"
#include "board/worlds/ISwitchBiomeCommand.h"
#include "board/worlds/PriceText.h"
#include "board/worlds/ScrollRectSnap.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "board/worlds/WorldSelectorProgressItemView.h"
#include "board/worlds/WorldSelectorView.h"
#include "board/worldunlock/IActiveWorldUnlockStrategy.h"
#include "board/worldunlock/IWorldUnlockGemCostCalculator.h"
#include "board/worldunlock/IWorldUnlockStrategy.h"
#include "board/worldunlock/WorldUnlockSignals.h"
#include "core/data/PackData.h"
#include "core/data/RequirementData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/NotificationsData.h"
#include "core/testing/FakePlayerSessionData.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/dialogs/LabelledProgressBar.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{
namespace
{

using Views::WorldSelectorItemView;
using Views::WorldSelectorView;
using WorldUnlock::WorldUnlockStrategyType;

// A rule whose answers the test sets per world.
class TestRule final : public WorldUnlock::IWorldUnlockStrategy
{
public:
    // Can be set after the scene is built, as long as that happens before Open() draws the cards.
    WorldUnlockStrategyType type = WorldUnlockStrategyType::MergePoint;
    // A world missing here reports 0 of 0.
    std::map<WorldId, std::pair<std::int64_t, std::int64_t>> progress; // current, target
    // Independent of progress and gemCost: a world listed here without entries in those maps
    // counts as in progress with a target of 0 and a cost of 0.
    std::set<WorldId> inProgress;
    std::map<WorldId, int> gemCost;

    WorldUnlockStrategyType UnlockType() const override { return type; }
    const std::map<WorldId, std::int64_t>& Requirements() const override { return requirements_; }
    void Activate() override {}
    void Deactivate() override {}
    void CompleteUnlock(const Commands::WorldUnlockSignal&) override {}
    // The suffix is "MP" whatever type holds, so the label text says nothing about which kind of
    // rule is active.
    void GetProgress(const Data::WorldData& world, std::int64_t& current, std::int64_t& max,
                     std::string& labelSuffix) override
    {
        const auto found = progress.find(world.WorldId);
        current = found != progress.end() ? found->second.first : 0;
        max = found != progress.end() ? found->second.second : 0;
        labelSuffix = "MP";
    }
    bool IsUnlockInProgress(WorldId world) const override { return inProgress.contains(world); }
    // Falls back to 0 for a world without an entry, so a test that checks a price or discount for
    // a world in progress has to fill gemCost first.
    int GetGemCost(const Data::WorldData& world) override
    {
        const auto found = gemCost.find(world.WorldId);
        return found != gemCost.end() ? found->second : 0;
    }
    Data::RequirementData GetRequirementData(const Data::WorldData&) const override { return {}; }

private:
    // Stays empty. It is a member because Requirements() returns a reference, which has to outlive
    // the call.
    std::map<WorldId, std::int64_t> requirements_;
};

// Hands out the active rule by a raw pointer it doesn't own. A null rule is a valid state and
// stands for "no rule active"; initialised counts the calls so that a test can check that opening
// initialises exactly once.
class TestHolder final : public WorldUnlock::IActiveWorldUnlockStrategy
{
public:
    WorldUnlock::IWorldUnlockStrategy* rule = nullptr;
    int initialised = 0;
    WorldUnlock::IWorldUnlockStrategy* Get() const override { return rule; }
    void Initialize() override { ++initialised; }
};

// Price lookup by world. SelectorWorld::Setup fills entries from the world data, so a world's
// InitialGemPrice is what the cards see as its full price.
class TestPrices final : public WorldUnlock::IWorldUnlockGemCostCalculator
{
public:
    std::map<WorldId, GemCostEntry> entries;
    const GemCostEntry& GetGemCostEntry(WorldId world) const override
    {
        const auto found = entries.find(world);
        return found != entries.end() ? found->second : none_;
    }

private:
    // The default entry returned for an unknown world. GetGemCostEntry returns a reference, so the
    // fallback must live as long as the object and can't be a local.
    GemCostEntry none_;
};

// A store product with a fixed id, shown price and numeric price. The shown string and the number
// are given separately and nothing checks that they agree, so a test must pass a matching pair
// such as "$1.99" and "1.99".
class TestCatalogItem final : public Kestrix::Store::ICatalogItem
{
public:
    // The value must be a readable decimal: the result of Parse is dereferenced without a check.
    // The product id is the enum name of the purchase id, which is also what TestStore records as
    // bought.
    TestCatalogItem(Kestrix::Data::PurchaseData::Id id, std::string price, const char* value)
        : id_(id), productId_(Engine::EnumToString(id)), price_(std::move(price)), value_(*Engine::Decimal::Parse(value))
    {
    }
    const std::string& ProductId() const override { return productId_; }
    Kestrix::Data::PurchaseData::Id PurchaseId() const override { return id_; }
    bool HasReceipt() const override { return false; }
    bool AvailableForPurchase() const override { return available; }
    const std::string& Title() const override { return productId_; }
    const std::string& Description() const override { return productId_; }
    const std::string& Price() const override { return price_; }
    Engine::Decimal PriceValue() const override { return value_; }
    bool HasRequirements() const override { return false; }
    bool HideInStore() const override { return hidden; }
    Kestrix::Data::ProductType ProductType() const override { return type; }
    const std::string& Icon() const override { return none_; }
    const std::string& ItemBannerText() const override { return none_; }
    bool Hot() const override { return false; }

    bool available = true;
    bool hidden = false;
    Kestrix::Data::ProductType type = Kestrix::Data::ProductType::Consumable;

private:
    Kestrix::Data::PurchaseData::Id id_;
    std::string productId_;
    std::string price_;
    Engine::Decimal value_;
    std::string none_;
};

// The platform store and its purchase command: the catalogue as set, purchases recorded and
// answered by the test.
class TestStore final : public Kestrix::Store::IPurchases, public Kestrix::Store::IPurchaseUpgradeCommand
{
public:
    // When false, ProductCatalog() returns null, which is a different case from a catalogue that
    // is ready but empty.
    bool ready = true;
    // Borrowed pointers: whoever adds an item must keep it alive. OfferWorld does so through its
    // items vector.
    std::vector<const Kestrix::Store::ICatalogItem*> catalogue;
    std::vector<std::string> bought;
    // Holds only the latest purchase's callback; a second purchase replaces it. It is empty until
    // something is bought, and calling an empty std::function throws.
    std::function<void()> pendingSuccess;
    const std::vector<const Kestrix::Store::ICatalogItem*>* ProductCatalog() const override
    {
        return ready ? &catalogue : nullptr;
    }
    // Neither completes nor fails the purchase. It stays open until the test calls pendingSuccess,
    // which lets a test look at the state between the click and the store's answer.
    void Invoke(const Kestrix::Store::ICatalogItem& item, std::function<void()> onSuccess, bool) override
    {
        bought.push_back(item.ProductId());
        pendingSuccess = std::move(onSuccess);
    }
    void Invoke(ProductId) override {}
    void Invoke(const Kestrix::Store::ICatalogItem&) override {}
    // The events behind these sinks are never raised by this class, so listeners can subscribe but
    // hear nothing. Success reaches the caller through the callback given to Invoke instead.
    Engine::Sink<> OnCatalogReady() override { return catalogReady_; }
    Engine::Sink<const StoreProduct&> OnPurchaseSuccess() override { return purchased_; }
    Engine::Sink<const StoreProduct&> OnPrePurchaseSuccess() override { return purchased_; }
    Engine::Sink<::Services::StoreErrorCode, const std::string&> OnPurchaseFailure() override { return failed_; }
    void PurchaseProduct(ProductId) override {}
    const Kestrix::Data::PurchaseData* GetPurchaseData(ProductId) const override { return nullptr; }
    Kestrix::Store::PriceRange GetPriceRangeOfCatalogue() const override { return {}; }
    Kestrix::Store::PurchaseHistorySummary GetPurchaseHistorySummary() const override { return {}; }
    bool SupportsPurchaseRestore() const override { return false; }
    void RestorePurchases(std::function<void(bool)>) override {}

private:
    Engine::Event<> catalogReady_;
    Engine::Event<const StoreProduct&> purchased_;
    Engine::Event<::Services::StoreErrorCode, const std::string&> failed_;
};

// Records which of the two ways of switching was used, by a prefix before the world's name: "in
// world World2" came through SwitchBiomeWithInterstitial, "chooser World2" through SwitchBiome.
// AnimateSplash drops its callback, so work that waits for the splash doesn't run.
class TestSwitch final : public ISwitchBiomeCommand
{
public:
    std::vector<std::string> calls;
    void SwitchBiomeWithInterstitial(WorldId world) override { calls.push_back("in world " + Engine::EnumToString(world)); }
    void SwitchBiome(WorldId world) override { calls.push_back("chooser " + Engine::EnumToString(world)); }
    void AnimateSplash(WorldId, std::function<void()>) override {}
};

// One object plays both the badge factory and the badge collection view, so a test finds what was
// made and how often the collection was shown in one place.
class TestBadges final : public Views::IBadgeItemViewFactory, public Views::IBadgeCollectionView
{
public:
    // Must be set before the first Create(), which calls it unchecked. SelectorWorld sets it once
    // the scene exists, because the badge objects are created in that scene.
    std::function<Engine::GameObject&()> make;
    std::vector<std::string> made;
    int shown = 0;
    // A null badge is legal and is recorded as "empty": it asks for an empty slot.
    Engine::GameObject& Create(const Badge::WorldBadge* badge) override
    {
        made.push_back(badge == nullptr ? "empty" : Engine::EnumToString(badge->Type));
        return make();
    }
    void Show() override { ++shown; }
};

// Stores title and body as one string, "title|body", so a single comparison covers both.
class TestInfo final : public Views::IInfoView
{
public:
    std::vector<std::string> shown;
    void SetText(const std::string& title, const std::string& body) override { shown.push_back(title + "|" + body); }
    void Show() override {}
};

// Writes the filter and the display request into one list, so a test can check their order as well
// as that both happened.
class TestGemShop final : public Kestrix::Views::IPurchasesView
{
public:
    std::vector<std::string> asked;
    void ClearItems() override {}
    void UpdateCatalog() override {}
    void FilterGems() override { asked.push_back("gems"); }
    void QueueForDisplay() override { asked.push_back("queued"); }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
};

// A wallet that works directly on the saved settings it is given by reference, so a balance
// changed by a test or by a reward is the same number. The settings must outlive each use of the
// wallet. Rewards are recorded with their reason, but OnBalanceUpdated is not raised.
class TestWallet final : public ICurrencyTracker
{
public:
    explicit TestWallet(Kestrix::SaveData::PlayerSettings& settings) : settings_(settings) {}
    std::vector<std::pair<std::int64_t, GemRewardReason>> gems;
    Engine::Sink<> OnBalanceUpdated() override { return updated_; }
    void RewardGems(std::int64_t amount, GemRewardReason reason) override
    {
        gems.emplace_back(amount, reason);
        settings_.GemBalance += amount;
    }
    void AddCoins(float) override {}
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return settings_.GemBalance; }

private:
    Kestrix::SaveData::PlayerSettings& settings_;
    Engine::Event<> updated_;
};

// A world with round figures that the expectations build on: the 40 critters are the second number
// of "10/40", and the price of 40 gems is the base of the sale percentages.
Data::WorldData World(WorldId id, const char* token)
{
    Data::WorldData world;
    world.WorldId = id;
    world.NameToken = token;
    world.Door = "door";
    world.CritterCount = 40;
    world.InitialGemPrice = 40;
    return world;
}

// The card template: the parts the tests read.
void BuildCard(Engine::GameObject& root)
{
    // Each helper below creates a child object under root and, where needed, puts one UI component
    // on it. They capture root by reference, which is fine because none of them outlives this
    // function.
    auto& card = root.AddComponent<WorldSelectorItemView>();
    auto text = [&root](const char* name) {
        return Engine::Ref<Engine::UI::Text>(Engine::UI::RectTransform::Create(root, name).gameObject().AddComponent<Engine::UI::Text>());
    };
    auto image = [&root](const char* name) {
        return Engine::Ref<Engine::UI::Image>(Engine::UI::RectTransform::Create(root, name).gameObject().AddComponent<Engine::UI::Image>());
    };
    auto object = [&root](const char* name) { return Engine::Ref<Engine::GameObject>(Engine::UI::RectTransform::Create(root, name).gameObject()); };
    auto button = [&root](const char* name) {
        return Engine::Ref<Engine::UI::Button>(Engine::UI::RectTransform::Create(root, name).gameObject().AddComponent<Engine::UI::Button>());
    };
    card.name = text("Name");
    card.gemPrice = text("GemPrice");
    card.saleBadgeText = text("SaleBadgeText");
    card.crittersDiscovered = text("Critters");
    card.experienceLevel = text("Level");
    card.door = image("Door");
    card.animal = image("Animal");
    card.background = image("Background");
    card.border = image("Border");
    card.lockImage = image("Lock");
    card.enterButton = button("Enter");
    card.saleBadge = object("SaleBadge");
    card.pnlUnlocked = object("pnlUnlocked");
    card.pnlDoorLock = object("pnlDoorLock");
    card.pnlNoProgress = object("pnlNoProgress");
    card.pnlComingSoon = object("pnlComingSoon");
    // Has to exist before the get-now button, which is created as its child. Hiding this panel
    // therefore hides the button too, even while the button's own active flag is still set.
    card.pnlProgress = object("pnlProgress");
    // The get-now button sits on the progress panel.
    card.getNowButton = Engine::UI::RectTransform::Create(*card.pnlProgress, "GetNow").gameObject().AddComponent<Engine::UI::Button>();
    card.pnlProgressContainer = object("pnlProgressContainer")->transform();
    card.pnlWorldProgress = object("pnlWorldProgress");
    card.pnlLockedMessage = object("pnlLockedMessage");
    card.lockedMessageText = text("LockedMessage");
    card.badgeParent = object("Badges")->transform();
    card.purhcaseOfferBanner = object("Offer");
    card.btnPurhcaseOffer = button("OfferButton");
    card.txtOfferAmount = text("OfferAmount");
    card.txtOfferDescriptionText = text("OfferDescription");
    card.txtOfferPrice = text("OfferPrice");
    card.txtOrigPrice = text("OrigPrice");
    card.txtOfferTimeRemaining = text("OfferTime");
}

void BuildPanel(Engine::GameObject& root)
{
    root.AddComponent<Views::WorldSelectorProgressMPItemView>();
}

void BuildExperiencePanel(Engine::GameObject& root)
{
    root.AddComponent<Views::WorldSelectorProgressXPItemView>();
}

// Everything that must be known before the scene is built. The defaults give three worlds, all
// offered and none coming soon.
struct SelectorOptions
{
    // The order matters: cards are expected in the order of this list, not in the order of worlds.
    std::string availableWorlds = "World1,World2,World3";
    std::vector<Data::WorldData> worlds{World(WorldId::World1, "DAY"), World(WorldId::World2, "NIGHT"),
                                        World(WorldId::World3, "SEA")};
    // Extra remote values. An "AvailableWorlds" entry here has no effect, since Setup overwrites
    // it with availableWorlds.
    std::map<std::string, std::string> remote;
    // Optional. Runs after the default records are written, so it can replace or extend them.
    std::function<void(Kestrix::SaveData::PlayerData&, Kestrix::SaveData::PlayerSettings&)> records;
};

// The world scene with the selector over scripted unlock rules, prices, store and switches.
struct SelectorWorld
{
    // Setup runs while w is being initialised and hands out callbacks that capture this, so it may
    // only touch members declared above w. The badge maker needs w itself and is therefore set in
    // the body, after the scene is complete.
    explicit SelectorWorld(SelectorOptions options = {}) : w(Setup(std::move(options)))
    {
        badges.make = [this]() -> Engine::GameObject& { return w.harness->activeScene().CreateGameObject("Badge"); };
    }

    // Fills the world set and the prices, then returns a description of the scene to be built:
    // remote values, records, objects and bindings. The callbacks in it run only after this
    // function has returned.
    BoardSetup Setup(SelectorOptions options)
    {
        worlds.Worlds = options.worlds;
        // A world priced at 40 gets the entry {40, 20}: the full price, then its half by integer
        // division.
        for (const Data::WorldData& world : worlds.Worlds)
            prices.entries[world.WorldId] = {world.InitialGemPrice, world.InitialGemPrice / 2};
        holder.rule = &rule;
        BoardSetup setup;
        setup.remoteValues = options.remote;
        // Written after the copy of options.remote, so availableWorlds wins over an entry of the
        // same name.
        setup.remoteValues["AvailableWorlds"] = options.availableWorlds;
        // Captures options by copy, because the parameter is gone by the time the callback runs. A
        // reference would dangle.
        setup.records = [options](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            // A finished tutorial. The card state test uses 3 for an unfinished one.
            data.TutorialProgress = 6;
            settings.StartingWorld = WorldId::World1;
            settings.UnlockedWorlds = {WorldId::World1};
            // With these two levels the day card is expected to read "10/40" critters and
            // experience level "7".
            settings.MaxUnlockLevel[WorldId::World1] = 9;
            settings.ExperienceLevel[WorldId::World1] = 7;
            settings.GemBalance = 100;
            // Last, so that a test's own records override the defaults above.
            if (options.records)
                options.records(data, settings);
        };
        setup.scene = [this](Engine::Scene& scene)
        {
            // The card and panel factories bound below create their objects from these same paths,
            // so the templates must be registered before the dialog makes its first card.
            scene.runtime().resources().RegisterTemplate(WorldSelectorItemView::TemplatePath, BuildCard);
            scene.runtime().resources().RegisterTemplate(Views::WorldSelectorProgressMPItemView::TemplatePath, BuildPanel);
            scene.runtime().resources().RegisterTemplate(Views::WorldSelectorProgressXPItemView::TemplatePath, BuildExperiencePanel);
            Engine::GameObject& canvas = scene.CreateGameObject("CameraCanvas");
            Engine::UI::RectTransform::Of(canvas);
            Engine::GameObject& object = Engine::UI::RectTransform::Create(canvas, "WorldSelectorView").gameObject();
            selector = &object.AddComponent<WorldSelectorView>();
            Engine::GameObject& scroll = Engine::UI::RectTransform::Create(object, "Scroll").gameObject();
            auto& scrolling = scroll.AddComponent<Engine::UI::ScrollRect>();
            auto& content = Engine::UI::RectTransform::Create(scroll, "Content");
            scrolling.SetContent(&content);
            auto& snap = scroll.AddComponent<UI::ScrollRectSnap>();
            // The snap component and the scroll rect must share one content transform, the same
            // one the selector puts its cards under.
            snap.contentTransform = content;
            selector->scrollRect = snap;
            selector->content = content.transform();
            selector->cardSpacing = 800.0f;
            selector->MergePointPanel = Engine::UI::RectTransform::Create(object, "MergePointPanel").gameObject();
            // The dialog starts closed. Open() brings it up, and the test of entering a world
            // relies on this flag going back to false when it closes.
            object.SetActive(false);
        };
        setup.bindLoop = [this](BoardWorld& world, Di::Container& c)
        {
            // The wallet can't be made in Setup, because the settings it writes to belong to the
            // board world, which first exists when this callback gets it.
            c.Bind<ICurrencyTracker>().FromInstance(*wallet(world));
            c.Bind<IExperienceTracker>().FromInstance(world.experience);
            c.Bind<Data::WorldSet>().FromInstance(worlds);
            c.Bind<Kestrix::Views::IViewDisplayManager>().FromInstance(display);
            c.Bind<Kestrix::Views::IPurchasesView>().FromInstance(gemShop);
            c.Bind<SessionData::IPlayerSessionData>().FromInstance(session);
            c.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
            c.Bind<Kestrix::Localization::ILocalizedTextProvider>().FromInstance(texts);
            c.Bind<Kestrix::Data::NotificationsData>().AsSingle();
            c.Bind<Views::IInfoView>().FromInstance(info);
            // The same object stands behind both badge interfaces, as store does further down for
            // the catalogue and the purchase command. Binding separate instances would split the
            // recorded calls.
            c.Bind<Views::IBadgeCollectionView>().FromInstance(badges);
            c.Bind<Views::IBadgeItemViewFactory>().FromInstance(badges);
            c.Bind<Badge::BadgeDataSet>().FromInstance(badgeSet);
            c.Bind<Di::Container>().FromInstance(c);
            c.Bind<WorldUnlock::IActiveWorldUnlockStrategy>().FromInstance(holder);
            c.Bind<WorldUnlock::IWorldUnlockGemCostCalculator>().FromInstance(prices);
            c.Bind<Kestrix::Store::IPurchases>().FromInstance(store);
            c.Bind<Kestrix::Store::IPurchaseUpgradeCommand>().FromInstance(store);
            c.Bind<ISwitchBiomeCommand>().FromInstance(switches);
            // Looks the view up in the scene rather than creating one, so the scene callback must
            // already have added it to the hierarchy.
            c.BindInterfacesAndSelfTo<WorldSelectorView>().FromComponentInHierarchy().AsSingle();
            c.BindFactory<WorldSelectorItemView::Factory>().FromComponentInNewPrefabResource(WorldSelectorItemView::TemplatePath);
            c.BindFactory<Views::WorldSelectorProgressMPItemView::Factory>().FromComponentInNewPrefabResource(
                Views::WorldSelectorProgressMPItemView::TemplatePath);
            c.BindFactory<Views::WorldSelectorProgressXPItemView::Factory>().FromComponentInNewPrefabResource(
                Views::WorldSelectorProgressXPItemView::TemplatePath);
            // The optional subscriber lets a test fire the unlock signal without anything
            // listening for it.
            c.DeclareSignal<Commands::WorldUnlockSignal>().OptionalSubscriber();
        };
        return setup;
    }

    // Creates the wallet on the first call and returns the same one afterwards; the world passed
    // to later calls is ignored. The fixture owns it, and the container gets only the instance.
    TestWallet* wallet(BoardWorld& world)
    {
        if (!wallet_)
            wallet_ = std::make_unique<TestWallet>(world.saveManager.settings);
        return wallet_.get();
    }

    // The live settings of the running world. Changes made here come after the records were
    // applied.
    Kestrix::SaveData::PlayerSettings& settings() { return w.saveManager.settings; }
    // Queues the dialog, then runs two frames so that the cards are made and drawn before a test
    // reads them. It can be called again after the dialog was closed.
    void Open()
    {
        selector->QueueForDisplay();
        w.harness->Step(2);
    }
    // Finds a card by its world, not by its position. If there is none, it throws with the
    // warnings and errors logged so far, so that the failure message shows why the cards were not
    // built.
    WorldSelectorItemView& Card(WorldId world)
    {
        for (const auto& card : selector->cards())
            if (card->world().WorldId == world)
                return *card;
        std::string logs;
        for (const auto& entry : w.harness->logs())
            if (entry.type != Engine::LogType::Log)
                logs += "\n" + entry.condition;
        throw std::out_of_range("no card of " + Engine::EnumToString(world) + logs);
    }
    std::vector<WorldId> CardOrder() const
    {
        std::vector<WorldId> order;
        for (const auto& card : selector->cards())
            order.push_back(card->world().WorldId);
        return order;
    }
    // Looks only at the object's own flag, not at its parents. Where a hidden parent matters, as
    // with the get-now button, tests ask for activeInHierarchy instead.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object->activeSelf(); }
    static bool Shown(const Engine::Ref<Engine::UI::Button>& button) { return button->gameObject().activeSelf(); }

    Data::WorldSet worlds;
    TestRule rule;
    TestHolder holder;
    TestPrices prices;
    TestStore store;
    TestSwitch switches;
    TestBadges badges;
    TestInfo info;
    TestGemShop gemShop;
    Badge::BadgeDataSet badgeSet;
    // Empty until the bindings are made. It must stay above w: declared below, it would be
    // initialised after the bindings had filled it.
    std::unique_ptr<TestWallet> wallet_;
    Kestrix::Testing::FakeViewDisplayManager display;
    Kestrix::Testing::FakePlayerSessionData session;
    // The world names have two words so that the line break in the card title can be checked. The
    // messages keep their placeholders: {0} takes a world name, {X} the gems bought and {Y} the
    // gems received.
    Kestrix::Localization::Tests::FakeTextProvider texts{
        {{"DAY", "Sunny Meadow"}, {"NIGHT", "Moonlit Hollow"}, {"SEA", "Coral Cove"}, {"OFF", "off"},
         {"UNLOCK_MESSAGE", "Unlock {0} first"}, {"WORLD_SELECTOR_TEXT", "Buy {X} gems and get {Y}!"}}};
    // Built from texts, so it must be declared after it.
    Kestrix::Util::NumberFormatter formatter{texts};
    // Set by the scene callback and owned by the scene. It is usable as soon as the constructor is
    // done, even before the dialog is opened.
    WorldSelectorView* selector = nullptr;
    // Must stay the last member. Members are initialised in the order they are declared, and
    // building the world runs callbacks that use the fakes above. It is also destroyed first,
    // while those fakes still exist.
    BoardWorld w;
};


// Starts from the default options and lets the caller change just what matters, so that the result
// can be passed straight to the SelectorWorld constructor.
template <class Change>
SelectorOptions With(Change change)
{
    SelectorOptions options;
    change(options);
    return options;
}

// Starts with the list "World2,World1", so the current world's card is at index 1, and then checks
// that a changed remote list leaves the existing cards alone.
TEST(WorldSelectorView, ShowsOneCardPerOfferedWorldInTheRemoteOrderAndKeepsThemWhenTheListChanges)
{
    SelectorWorld s(With([](SelectorOptions& o) { o.availableWorlds = "World2,World1"; }));
    s.Open();
    EXPECT_EQ(s.CardOrder(), (std::vector<WorldId>{WorldId::World2, WorldId::World1}));
    EXPECT_EQ(s.holder.initialised, 1);
    EXPECT_EQ(s.Card(WorldId::World2).Title()->text(), "Moonlit\nHollow");
    EXPECT_TRUE(s.selector->scrollRect->CurrentIndex() == 1) << "outside the world chooser the start card is the current world's";

    // A resume fetches a list that drops the night world: the day world is first in it now.
    s.w.remoteConfig.SetServerValue("AvailableWorlds", "World1,World3");
    // Pausing and resuming makes the remote settings fetch again. The fetch stays pending until
    // the test completes it below.
    s.w.lifecycle.paused.Invoke(true);
    s.w.lifecycle.paused.Invoke(false);
    ASSERT_TRUE(s.w.harness->StepUntil([&] { return s.w.remoteConfig.pendingFetches() > 0; }, 5));
    s.w.remoteConfig.CompleteFetch(true);
    s.w.harness->Step(2);
    // Proves that the new list has arrived. Without this check, unchanged cards could just mean
    // that the fetch never took effect.
    ASSERT_EQ(s.w.remoteSettings->GetAvailableWorlds(), (std::vector<WorldId>{WorldId::World1, WorldId::World3}));
    // Moves the scroll away from the expected card, so that index 1 after reopening has to be set
    // by the dialog and isn't left over.
    s.selector->scrollRect->SetScrollIndex(0);
    s.selector->Hide();
    s.w.saveManager.settings.SetCurrentWorld(WorldId::World1);
    s.w.container.Resolve<Kestrix::Data::NotificationsData>().SetCount(Kestrix::Data::NotificationType::SwitchBiomeButton, 1);
    s.Open();
    // World1 is at index 0 in the new list but still at index 1 among the kept cards. The next
    // check would give 0 if the start card were looked up in the list.
    EXPECT_EQ(s.CardOrder(), (std::vector<WorldId>{WorldId::World2, WorldId::World1})) << "cards stay as first made";
    EXPECT_EQ(s.selector->scrollRect->CurrentIndex(), 1) << "the day card, found by its world, not by its place";
}

// The rule is removed after the scene is built but before the dialog opens. Opening must then cope
// with a null rule: no cards, and no refresh event for listeners.
TEST(WorldSelectorView, WithNoActiveRuleItDrawsNothingAndTellsNobody)
{
    SelectorWorld s;
    s.holder.rule = nullptr;
    int refreshed = 0;
    auto listening = s.selector->OnRefresh().Add([&refreshed](Views::IWorldSelectorView&) { ++refreshed; });
    s.Open();
    EXPECT_TRUE(s.selector->cards().empty());
    EXPECT_EQ(refreshed, 0);
}

// The card's state by the world's kind, the tutorial, the rule and the starting world.
TEST(WorldSelectorItemView, CardStatesFollowTheWorldTheTutorialAndTheRule)
{
    // One row of the state table: the inputs first, then what the card should show. The name
    // appears in the failure trace.
    struct Case
    {
        const char* name;
        WorldId world;
        bool tutorialDone;
        WorldUnlockStrategyType rule;
        bool comingSoon;
        bool unlocked;
        bool inProgress;
        bool purchasable;
        // What shows: "coming soon", "enter", "unlocked", "progress", "locked", "purchasable"; then
        // the flags of the lock image, the greyed background and the get-now button.
        std::string panel;
        bool lockImage;
        bool greyed;
        bool getNow;
    };
    const Case cases[] = {
        {"coming soon", WorldId::World3, true, WorldUnlockStrategyType::MergePoint, true, false, false, false,
         "coming soon", false, false, false},
        {"unlocked after the tutorial", WorldId::World2, true, WorldUnlockStrategyType::MergePoint, false, true, false,
         false, "enter", false, false, false},
        {"unlocked during the tutorial, not the start", WorldId::World2, false, WorldUnlockStrategyType::MergePoint,
         false, true, false, false, "unlocked", false, true, false},
        {"the starting world during the tutorial", WorldId::World1, false, WorldUnlockStrategyType::MergePoint, false,
         true, false, false, "enter", false, false, false},
        {"being unlocked by merge points", WorldId::World2, true, WorldUnlockStrategyType::MergePoint, false, false,
         true, false, "progress", false, true, true},
        {"being unlocked by experience", WorldId::World2, true, WorldUnlockStrategyType::ExperienceLevel, false, false,
         true, false, "progress", true, true, true},
        {"being unlocked during the tutorial", WorldId::World2, false, WorldUnlockStrategyType::MergePoint, false,
         false, true, false, "progress", false, true, false},
        {"locked under experience", WorldId::World2, true, WorldUnlockStrategyType::ExperienceLevel, false, false,
         false, false, "locked", true, true, false},
        {"locked under merge points", WorldId::World2, true, WorldUnlockStrategyType::MergePoint, false, false, false,
         false, "locked", false, true, false},
        {"purchasable", WorldId::World2, true, WorldUnlockStrategyType::ExperienceLevel, false, false, false, true,
         "purchasable", false, true, true},
    };
    // A fresh scene for each row, so no state carries over from one case to the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelectorWorld s(With(
            [&c](SelectorOptions& o)
            {
                // Index 2 is World3, the world of the only row that sets comingSoon.
                o.worlds[2].IsComingSoon = c.comingSoon;
                // A world becomes purchasable ahead of time by being named in this remote value,
                // not by a saved record or by the rule.
                if (c.purchasable)
                    o.remote["AdvancePurchasableWorlds"] = Engine::EnumToString(c.world);
                o.records = [&c](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
                {
                    data.TutorialProgress = c.tutorialDone ? 6 : 3;
                    // World1 is in the default unlocked list already; adding it again would make a
                    // duplicate.
                    if (c.unlocked && c.world != WorldId::World1)
                        settings.UnlockedWorlds.push_back(c.world);
                };
            }));
        s.rule.type = c.rule;
        // The cost of 30 differs from the base price of 40, so the price check at the end can tell
        // which source the card used.
        if (c.inProgress)
        {
            s.rule.inProgress.insert(c.world);
            s.rule.gemCost[c.world] = 30;
            s.rule.progress[c.world] = {10, 50};
        }
        s.Open();
        WorldSelectorItemView& card = s.Card(c.world);
        // Turns the visible panels into one word. The progress panel shows both for a world being
        // unlocked and for a purchasable one, so the door lock or the unlocked panel beside it
        // decides. The word stays empty if no combination fits, which fails the comparison.
        std::string panel;
        if (SelectorWorld::Shown(card.pnlComingSoon))
            panel = "coming soon";
        else if (SelectorWorld::Shown(card.pnlWorldProgress))
            panel = SelectorWorld::Shown(card.enterButton) ? "enter" : "unlocked";
        else if (SelectorWorld::Shown(card.pnlDoorLock) && SelectorWorld::Shown(card.pnlProgress))
            panel = "progress";
        else if (SelectorWorld::Shown(card.pnlNoProgress))
            panel = "locked";
        else if (SelectorWorld::Shown(card.pnlUnlocked) && SelectorWorld::Shown(card.pnlProgress))
            panel = "purchasable";
        EXPECT_EQ(panel, c.panel);
        EXPECT_EQ(card.lockImage->gameObject().activeSelf(), c.lockImage);
        // Background and door are greyed together but with two different colours, so each is
        // compared with its own constant.
        EXPECT_EQ(card.background->color(), c.greyed ? WorldSelectorItemView::LockedColor : Engine::Color::white());
        EXPECT_EQ(card.door->color(), c.greyed ? WorldSelectorItemView::DarkLockedColor : Engine::Color::white());
        // Asks for the whole hierarchy because the button is a child of the progress panel and is
        // hidden along with it.
        EXPECT_EQ(card.getNowButton->gameObject().activeInHierarchy(), c.getNow);
        if (c.getNow)
        {
            // A world in progress takes its price from the rule, 30; a purchasable one takes the
            // price calculator's full price, 40.
            EXPECT_EQ(card.currentGemPrice(), c.inProgress ? 30 : 40);
        }
    }
}

// The base price is 40. A cost of 30 saves 10/40, shown as 25%. A cost of 29 saves 11/40 = 27.5%,
// shown as 27% because the fraction is cut off, not rounded. A cost of 40 saves nothing, and the
// badge is hidden rather than showing 0%.
TEST(WorldSelectorItemView, TheSaleBadgeShowsTheTruncatedShareOff)
{
    for (const auto& [cost, shown] : std::vector<std::pair<int, std::string>>{{30, "25%\noff"}, {29, "27%\noff"}, {40, ""}})
    {
        SelectorWorld s;
        s.rule.inProgress.insert(WorldId::World2);
        s.rule.gemCost[WorldId::World2] = cost;
        s.Open();
        WorldSelectorItemView& card = s.Card(WorldId::World2);
        EXPECT_EQ(SelectorWorld::Shown(card.saleBadge), !shown.empty()) << cost;
        if (!shown.empty())
        {
            EXPECT_EQ(card.saleBadgeText->text(), shown);
        }
    }
}

// Uses two scenes: one with a locked world that requires two others, and one with the default
// records for the unlocked card.
TEST(WorldSelectorItemView, TheUnlockedWorldShowsItsAnimalsLevelAndBadgesAndTheLockMessageNamesTheMissingWorld)
{
    SelectorWorld s(With(
        [](SelectorOptions& o)
        {
            // World3 needs both other worlds, but only World2 is unlocked below. The message must
            // skip the requirement already met and name World1, "Sunny Meadow".
            o.worlds[2].MergePointUnlockRequirement.WorldsUnlocked.WorldIds = {WorldId::World1, WorldId::World2};
            o.records = [](auto&, Kestrix::SaveData::PlayerSettings& settings)
            {
                settings.UnlockedWorlds = {WorldId::World2};
                // Moved along with the unlocked list, so that the starting world is one the player
                // has.
                settings.StartingWorld = WorldId::World2;
            };
        }));
    s.Open();
    WorldSelectorItemView& sea = s.Card(WorldId::World3);
    EXPECT_TRUE(SelectorWorld::Shown(sea.pnlLockedMessage));
    EXPECT_EQ(sea.lockedMessageText->text(), "Unlock Sunny Meadow first");

    SelectorWorld day;
    day.Open();
    EXPECT_EQ(day.Card(WorldId::World1).crittersDiscovered->text(), "10/40");
    EXPECT_EQ(day.Card(WorldId::World1).experienceLevel->text(), "7");
    // Exactly one entry for three cards also shows that the two locked worlds ask for no badge
    // slot.
    EXPECT_EQ(day.badges.made, std::vector<std::string>{"empty"}) << "no badge held: one empty slot";
}

// World2 is unlocked but still at level 0, while World1 has reached 9. The dialog starts at
// World2, index 1 in the default order, although World1 is the starting world.
TEST(WorldSelectorView, InTheWorldSceneTheStartCardIsTheJustUnlockedWorld)
{
    SelectorWorld s(With([](SelectorOptions& o) {
        o.records = [](auto&, Kestrix::SaveData::PlayerSettings& settings)
        {
            settings.UnlockedWorlds = {WorldId::World1, WorldId::World2};
            settings.MaxUnlockLevel[WorldId::World2] = 0;
        };
    }));
    s.Open();
    EXPECT_EQ(s.selector->scrollRect->CurrentIndex(), 1) << "the night card";
}

// Enters the current world first and another one second. The first click must close the dialog
// without a switch, so the dialog has to be opened again before the second.
TEST(WorldSelectorView, EnteringAnotherWorldCountsTheSwitchAndTheCurrentWorldOnlyCloses)
{
    SelectorWorld s(With([](SelectorOptions& o) {
        o.records = [](auto&, Kestrix::SaveData::PlayerSettings& settings) { settings.UnlockedWorlds = {WorldId::World1, WorldId::World2}; };
    }));
    s.Open();
    s.Card(WorldId::World1).enterButton->onClick().Invoke();
    EXPECT_TRUE(s.switches.calls.empty());
    EXPECT_FALSE(s.selector->gameObject().activeSelf());
    s.Open();
    s.Card(WorldId::World2).enterButton->onClick().Invoke();
    // The prefix shows that the switch went through SwitchBiomeWithInterstitial. The single entry,
    // like the count of 1 below, shows that entering the current world added nothing.
    EXPECT_EQ(s.switches.calls, std::vector<std::string>{"in world World2"});
    EXPECT_EQ(s.session.biomeSwitches, 1);
}

// Calls GemPurchase directly without opening the dialog, with a balance of 100 and three prices in
// turn: negative, too high and affordable.
TEST(WorldSelectorView, BuyingAWorldSpendsItsGemsAndAsksForItsUnlock)
{
    SelectorWorld s;
    // Recording must start before the purchases, so that the list can also prove that no signal
    // was sent for the first two.
    auto& unlocks = s.w.Record<Commands::WorldUnlockSignal>();
    s.settings().MergePoints = 1234;
    s.selector->GemPurchase(WorldId::World2, -1);
    const auto errors = s.w.harness->Messages(Engine::LogType::Error);
    // Searches the logged errors instead of comparing the whole list, so other errors in the log
    // don't matter here.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "World purchase price was negative for world World2"), errors.end());
    s.selector->GemPurchase(WorldId::World2, 150);
    // The exact list also shows that the negative price before it did not open the shop.
    EXPECT_EQ(s.gemShop.asked, (std::vector<std::string>{"gems", "queued"})) << "too few gems open the shop";
    EXPECT_TRUE(unlocks.empty());
    s.selector->GemPurchase(WorldId::World2, 60);
    // 100 - 60 = 40. The refused purchases before it took nothing.
    EXPECT_EQ(s.settings().GemBalance, 40);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].WorldId, WorldId::World2);
    EXPECT_EQ(unlocks[0].Reason, Commands::WorldUnlockSignal::UnlockReason::Purchase);
    // The signal carries the merge points held at the time of the purchase, as set above.
    EXPECT_EQ(unlocks[0].MergePointTarget, 1234);
}

// The offer on the card being unlocked: the pack that just covers the gems still needed.
struct OfferWorld : SelectorWorld
{
    // Takes the gem amounts of the packs, at most four, since each needs an id from the list
    // below. All packs share one price. The remote value sets a pack minimum of 50 gems, a window
    // of 4 hours and a cool-down of 72 hours.
    explicit OfferWorld(std::vector<int> packs, std::string price = "$1.99")
        : SelectorWorld(With([](SelectorOptions& o) { o.remote["WorldSelectorOfferDetails"] = "enabled=true,min=50,duration=4,cooldown=72"; }))
    {
        using Id = Kestrix::Data::PurchaseData::Id;
        const Id ids[] = {Id::SmallGemPack, Id::MediumGemPack, Id::LargeGemPack, Id::HugeGemPack};
        // Each pack is entered twice under the same id: in the game data, which holds its gems,
        // and in the store catalogue, which holds its price. Both are needed to make an offer.
        for (std::size_t i = 0; i < packs.size(); ++i)
        {
            Kestrix::Data::PurchaseData purchase;
            purchase.PurchaseId = ids[i];
            purchase.PackData = std::make_unique<Kestrix::Data::PackData>();
            purchase.PackData->currencyItems.push_back({});
            purchase.PackData->currencyItems.back().value = packs[i];
            w.gameData.Purchases.push_back(std::move(purchase));
            // Held by pointer so that the address stored in the catalogue stays valid while the
            // vector grows.
            items.push_back(std::make_unique<TestCatalogItem>(ids[i], price, "1.99"));
            store.catalogue.push_back(items.back().get());
        }
        // World2 costs 250 gems and the player has 100, so 150 are missing. That is the amount a
        // pack must cover in the offer tests.
        rule.inProgress.insert(WorldId::World2);
        rule.progress[WorldId::World2] = {10, 50};
        rule.gemCost[WorldId::World2] = 250;
        settings().GemBalance = 100;
    }
    // Null when the card has no offer. Requires the dialog to have been opened, since Card()
    // throws when there is no card.
    const Kestrix::Store::ICatalogItem* Offered() { return Card(WorldId::World2).specialOfferItem(); }
    std::vector<std::unique_ptr<TestCatalogItem>> items;
};

// With 150 gems missing, 80 is too small and 200 is the smallest pack that is enough, ahead of
// 500. The offer doubles it: 400 gems for $1.99, against an original price of twice that, $3.98.
TEST(WorldSelectorOffer, OffersThePackThatJustCoversTheCostWithAsManyGemsAgain)
{
    OfferWorld s({80, 200, 500});
    // Set before opening, because the offer's start is saved when the card first shows it.
    s.w.harness->SetWallClock(Engine::DateTime(2024, 3, 1, 10, 0, 0, Engine::DateTimeKind::Local));
    s.Open();
    ASSERT_EQ(s.Offered(), s.items[1].get());
    WorldSelectorItemView& card = s.Card(WorldId::World2);
    EXPECT_TRUE(SelectorWorld::Shown(card.purhcaseOfferBanner));
    EXPECT_EQ(card.txtOfferDescriptionText->text(), "Buy 200 gems and get 400!");
    EXPECT_EQ(card.txtOfferAmount->text(), "400");
    EXPECT_EQ(card.txtOfferPrice->text(), "$1.99");
    EXPECT_EQ(card.txtOrigPrice->text(), "$3.98");
    EXPECT_EQ(s.settings().WorldSelectorOfferStart, Engine::DateTime(2024, 3, 1, 10, 0, 0, Engine::DateTimeKind::Local));

    // A failed purchase pays nothing and the offer runs on; a good one pays the bonus and ends it.
    card.btnPurhcaseOffer->onClick().Invoke();
    // The store has recorded the click but not answered yet, so the balance is unchanged and the
    // banner stays up.
    EXPECT_EQ(s.store.bought.size(), 1u);
    EXPECT_EQ(s.settings().GemBalance, 100);
    EXPECT_TRUE(SelectorWorld::Shown(card.purhcaseOfferBanner));
    // An hour passes so that the saved start can show which time it is worked out from.
    s.w.harness->SetWallClock(Engine::DateTime(2024, 3, 1, 11, 0, 0, Engine::DateTimeKind::Local));
    s.store.pendingSuccess();
    // Only the bonus of 200 is added here: 100 + 200 = 300. The pack's own gems would come from
    // the store, and the fake store pays none.
    EXPECT_EQ(s.settings().GemBalance, 300);
    // Ending the offer moves the saved start back by the 4 hour window, from 10:00 to 6:00.
    // Counting from the purchase at 11:00 would give 7:00.
    EXPECT_EQ(s.settings().WorldSelectorOfferStart, Engine::DateTime(2024, 3, 1, 6, 0, 0, Engine::DateTimeKind::Local));
    EXPECT_EQ(s.Offered(), nullptr) << "the cool-down runs from the window's start";
}

// Covers equal packs and two ways to get no offer. Of the small packs, 40 is under the minimum of
// 50, and 60 passes the minimum but not the 150 gems missing.
TEST(WorldSelectorOffer, TiesGoToTheFirstPackAndNoCatalogueOrPackMeansNoBanner)
{
    OfferWorld tie({200, 200});
    tie.Open();
    EXPECT_EQ(tie.Offered(), tie.items[0].get());

    OfferWorld small({40, 60});
    small.Open();
    EXPECT_EQ(small.Offered(), nullptr) << "below the pack minimum or short of the cost";

    OfferWorld closed({200});
    // Makes the catalogue null rather than empty. The start time must stay unset as well, so that
    // an offer never shown doesn't use up its window.
    closed.store.ready = false;
    closed.Open();
    EXPECT_EQ(closed.Offered(), nullptr);
    EXPECT_EQ(closed.settings().WorldSelectorOfferStart, Engine::DateTime::MinValue());
}

// Follows one offer from its start through the cool-down to the next, moving only the wall clock.
TEST(WorldSelectorOffer, TheWindowEndsOnTimeAndTheNextStartsAfterTheCoolDown)
{
    OfferWorld s({200});
    const auto at = [](int day, int hour) { return Engine::DateTime(2024, 3, day, hour, 0, 0, Engine::DateTimeKind::Local); };
    s.w.harness->SetWallClock(at(1, 10));
    s.Open();
    ASSERT_NE(s.Offered(), nullptr);
    // Exactly 4 hours after the start: the window is already over at its end time.
    s.w.harness->SetWallClock(at(1, 14));
    // Runs just over a second of frames without a refresh, so only the card's own timer can remove
    // the offer.
    s.w.harness->StepSeconds(1.1);
    EXPECT_EQ(s.Offered(), nullptr) << "the timer ends the window";
    EXPECT_EQ(s.settings().WorldSelectorOfferStart, at(1, 6));
    // 72 hours after the first start is 10:00 on the 4th. 9:00 is an hour short of that, and 11:00
    // below is an hour past it.
    s.w.harness->SetWallClock(at(4, 9));
    s.selector->Refresh();
    EXPECT_EQ(s.Offered(), nullptr) << "still cooling down";
    s.w.harness->SetWallClock(at(4, 11));
    s.selector->Refresh();
    EXPECT_NE(s.Offered(), nullptr);
    // The new window counts from the refresh that showed it, not from the moment the cool-down ran
    // out.
    EXPECT_EQ(s.settings().WorldSelectorOfferStart, at(4, 11));
}

// The store's price string is the pattern: the currency sign keeps its place, and the separators
// and number of decimals are taken from it.
TEST(PriceText, WritesTheAmountInTheFormOfTheStoresPrice)
{
    EXPECT_EQ(Views::FormatLikePrice(3.98, "$1.99"), "$3.98");
    EXPECT_EQ(Views::FormatLikePrice(3.98, "1,99 €"), "3,98 €");
    // A comma followed by three digits groups thousands, so the result has no decimals. In "1,99
    // €" above, the two digits after it make it the decimal mark.
    EXPECT_EQ(Views::FormatLikePrice(2000, "¥1,000"), "¥2,000");
    EXPECT_EQ(Views::FormatLikePrice(2469.12, "1.234,56 kr"), "2.469,12 kr");
    EXPECT_EQ(Views::FormatLikePrice(39.0, "฿19"), "฿39");
    // Without a digit there is no pattern to follow, so the amount is written plainly with two
    // decimals and the text is dropped.
    EXPECT_EQ(Views::FormatLikePrice(3.5, "free"), "3.50");
}

} // namespace
} // namespace Zoravel::Game::Tests
