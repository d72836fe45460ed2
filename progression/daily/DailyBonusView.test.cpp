/*
 * Plays the card screen through as a player would: deal, pick, claim, another deal for an advert
 * or gems, and closing. Cards builds the view on a fake world with a real container and signal
 * bus, and scripted draws make each deal predictable. Tests add the draws first, call Open, then
 * tap cards and buttons and step the clock so that the cards can turn over. Outcomes are read from
 * the recorded wallet entries, analytics events, signals, shop calls and celebrations.
 */
#include "board/achievements/AchievementSignals.h"
#include "board/economy/BoostFixture.test.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/AudioClips.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/testing/ScriptedRandomSource.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/daily/BonusBox.h"
#include "progression/daily/DailyBonusAwarders.h"
#include "progression/daily/DailyBonusCelebration.h"
#include "progression/daily/DailyBonusView.h"
#include "progression/daily/DailyFixture.test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zoravel::Views::Tests
{
namespace
{

using namespace Game::DailyReward::Testing;
using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;
using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdErrorState;

// The celebrations shown, which the test hides.
class RecordingCelebration final : public IDailyBonusCelebration
{
public:
    // Writes the celebration down as "title: description (icon)" and hands the callback to hidden.
    // Nothing ends by itself: a test invokes hidden to play the moment the overlay goes away.
    Engine::ScopedConnection Show(const std::string& title, const std::string& description, Engine::SpritePtr icon,
                                  std::function<void()> onHidden) override
    {
        shown.push_back(title + ": " + description + " (" + (icon ? icon->id() : "") + ")");
        return hidden.Add(std::move(onHidden));
    }
    std::vector<std::string> shown;
    Engine::Event<> hidden;
};

// Stands in for the card prefab: it is registered under BonusBox::TemplatePath, and the parts a
// scene would link are created as children and linked by hand.
void BuildCard(Engine::GameObject& root)
{
    auto& card = root.AddComponent<BonusBox>();
    card.button = root.AddComponent<Engine::UI::Button>();
    card.rewardIcon = Engine::UI::RectTransform::Create(root, "RewardIcon").gameObject().AddComponent<Engine::UI::Image>();
    card.mysteryIcon = Engine::UI::RectTransform::Create(root, "MysteryIcon").gameObject().AddComponent<Engine::UI::Image>();
    card.label = Engine::UI::RectTransform::Create(root, "Label").gameObject().AddComponent<Engine::UI::Text>();
    card.shineEffect = Engine::UI::RectTransform::Create(root, "Shine").gameObject();
}

Engine::UI::Button& NewButton(Engine::GameObject& parent, const char* name)
{
    return Engine::UI::RectTransform::Create(parent, name).gameObject().AddComponent<Engine::UI::Button>();
}

// The card screen over gem prizes "p0", "p1", ... (2 gems each), dealt by draws the test gives.
struct Cards : DailyWorld
{
    explicit Cards(int prizes = 9)
    {
        // The name "p0", "p1" and so on becomes the prize's icon, which is how the tests tell the
        // dealt cards apart.
        for (int i = 0; i < prizes; ++i)
            bonusSettings.bonuses.push_back(Prize(DailyBonusType::Gems, DailyBonusValueType::Low, "p" + std::to_string(i)));
        gems = std::make_unique<Kestrix::Util::DailyBonus::DailyBonusGems>(bonusSettings, saves, gameData, wallet);
        texts.Set("BONUS_TITLE", "Bonus!");
        harness.runtime().resources().RegisterTemplate(BonusBox::TemplatePath, BuildCard);
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.InstallSignalBus();
        // A subscriber is optional for these signals. The view, for one, listens for an advert's
        // answer only until the first one comes, and tests fire further answers after that.
        container.DeclareSignal<AdSignals::VideoCompleted>().OptionalSubscriber();
        container.DeclareSignal<AdSignals::TryShowRewardedVideo>().OptionalSubscriber();
        container.DeclareSignal<Kestrix::Achievement::DailyBonusSignal>().OptionalSubscriber();
        clips = &harness.activeScene().CreateGameObject("Clips").AddComponent<Kestrix::Views::AudioClips>();
        container.Bind<Engine::Runtime>().FromInstance(harness.runtime());
        container.Bind<Tweens::TweenSystem>().AsSingle();
        container.Bind<Kestrix::Util::AnimationManager>().AsSingle();
        container.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
        container.Bind<Debugging::DebugSettings>().FromInstance(debug);
        container.Bind<Kestrix::Views::AudioClips>().FromInstance(*clips);
        container.BindFactory<BonusBox::Factory>().FromComponentInNewPrefabResource(BonusBox::TemplatePath);
        container.Start();
        // These two listeners record what the view asks for and reports, so that a test can
        // compare the whole list and notice a signal fired twice.
        subscriptions.push_back(signals().Subscribe<AdSignals::TryShowRewardedVideo>(
            [this](const AdSignals::TryShowRewardedVideo& request) { asked.push_back(request.type); }));
        subscriptions.push_back(signals().Subscribe<Kestrix::Achievement::DailyBonusSignal>(
            [this](const Kestrix::Achievement::DailyBonusSignal& s) { counted.push_back(s.Type); }));
        // Enough for a second deal at the price of 2; the test about prices sets its own balance.
        wallet.gems = 10;
    }
    // Disposed here, while the other members still exist. The container is declared before them
    // and so is destroyed after them, yet it has instances such as formatter and debug bound.
    ~Cards() { container.Dispose(); }

    Di::SignalBus& signals() { return *container.signals(); }

    // Builds the screen, links its parts and shows it. The deal happens inside Show, so the draws
    // must have been added to random before this is called.
    DailyBonusView& Open()
    {
        Engine::GameObject& object =
            Engine::UI::RectTransform::Create(harness.activeScene().CreateGameObject("Root"), "DailyBonusView").gameObject();
        view = &object.AddComponent<DailyBonusView>();
        view->GridParent = Engine::UI::RectTransform::Create(object, "GridParent").gameObject();
        view->claimButton = NewButton(object, "Claim");
        view->closeButton = NewButton(object, "Close");
        view->anotherGift = Engine::UI::RectTransform::Create(object, "AnotherGift").gameObject();
        view->anotherGiftButtonVideo = NewButton(*view->anotherGift, "Video");
        view->anotherGiftButtonGem = NewButton(*view->anotherGift, "Gems");
        view->gemCostLabel = Engine::UI::RectTransform::Create(object, "GemCost").gameObject().AddComponent<Engine::UI::Text>();
        // The values follow the order of the Services fields, with the three view services nested
        // in front. Only the gem awarder is given, as each prize in these tests is of the gem
        // type.
        view->Construct({{overlay, *clips, queue}, saves, celebration, container.Resolve<BonusBox::Factory>(),
                         bonusSettings, analytics, wallet, {gems.get()}, remote->settings(), shop, formatter, texts,
                         signals(), random});
        view->Show();
        // Lets the runtime advance before a test uses a button, since the view adds its click
        // handlers in Start and not in Construct.
        harness.Step();
        return *view;
    }

    std::vector<BonusBox*> Boxes() const
    {
        std::vector<BonusBox*> boxes;
        for (const auto& box : view->Boxes())
            boxes.push_back(box.Get());
        return boxes;
    }
    // The prizes' icon names in dealing order, so element k belongs to the card at grid place k.
    std::vector<std::string> Dealt() const
    {
        std::vector<std::string> prizes;
        for (BonusBox* box : Boxes())
            prizes.push_back(box->BonusData().icon);
        return prizes;
    }
    // Picks a card as a tap does and lets every card turn over.
    void Pick(int k)
    {
        Boxes().at(static_cast<std::size_t>(k))->OnClick();
        // Long enough for all cards: with nine of them the last missed one starts to turn at 2.05
        // seconds, and the claim button comes on when the reveal is finished.
        harness.StepSeconds(3.0);
    }
    int Count(const std::string& event) const
    {
        int n = 0;
        for (const auto& e : analytics.events)
            n += e.name == event ? 1 : 0;
        return n;
    }
    // Looks at the button's own active flag and whether it can be pressed. The panel around the
    // two offer buttons is a separate object, so tests check it separately.
    static bool Shown(const Engine::Ref<Engine::UI::Button>& button)
    {
        return button->gameObject().activeSelf() && button->interactable();
    }

    Di::Container container;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager queue;
    Kestrix::Views::AudioClips* clips = nullptr;
    Kestrix::Util::NumberFormatter formatter{texts};
    Debugging::DebugSettings debug;
    RecordingCelebration celebration;
    Game::Tests::RecordingShop shop;
    Engine::Testing::ScriptedRandomSource random;
    std::unique_ptr<Kestrix::Util::DailyBonus::DailyBonusGems> gems;
    std::vector<AdPlacementType> asked;
    std::vector<DailyBonusType> counted;
    std::vector<Engine::ScopedConnection> subscriptions;
    DailyBonusView* view = nullptr;
};

TEST(DailyBonusView, DealsNineCardsInTheDrawnOrderOnAThreeByThreeGrid)
{
    // One prize more than there are cards, so one has to be left out: p9, which has the largest
    // draw, 0.95.
    Cards w(10);
    // One draw per prize: the smallest draw comes first, equal draws keep the list's order.
    w.random.Add({0.9, 0.8, 0.7, 0.6, 0.5, 0.5, 0.3, 0.2, 0.1, 0.95});
    DailyBonusView& view = w.Open();
    // p4 and p5 both drew 0.5 and keep their list order, while the rest run from p8 at 0.1 up to
    // p0 at 0.9.
    EXPECT_EQ(w.Dealt(), (std::vector<std::string>{"p8", "p7", "p6", "p4", "p5", "p3", "p2", "p1", "p0"}));
    // The places for the default size 140 and spacing 40: -170, then steps of 180. Columns use k %
    // 3 and rows k / 3, so card 5 is at x 190 and y 10.
    const float at[] = {-170.0f, 10.0f, 190.0f};
    for (int k = 0; k < 9; ++k)
    {
        SCOPED_TRACE(k);
        const Engine::Vector3 position = w.Boxes()[static_cast<std::size_t>(k)]->transform().localPosition();
        EXPECT_EQ(position.x, at[k % 3]);
        EXPECT_EQ(position.y, at[k / 3]);
        EXPECT_EQ(&w.Boxes()[static_cast<std::size_t>(k)]->transform().parent()->gameObject(), view.GridParent.Get());
    }
    EXPECT_EQ(w.Count("BonusGiftViewOpened"), 1);
    EXPECT_TRUE(w.harness.Messages(Engine::LogType::Error).empty());
}

TEST(DailyBonusView, FewerThanNinePrizesDealWhatThereIs)
{
    Cards w(5);
    // Rising draws leave the list's order as it is, so the expected deal is simply p0 to p4.
    w.random.Add({0.1, 0.2, 0.3, 0.4, 0.5});
    w.Open();
    EXPECT_EQ(w.Dealt(), (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
    // The shortage is reported once, when the view is constructed, and does not stop the deal.
    EXPECT_EQ(w.harness.Messages(Engine::LogType::Error), std::vector<std::string>{"Not Enough Daily Awards Defined"});
}

TEST(DailyBonusView, APickStampsTheTimeAndOnlyTheClaimGrantsThePrize)
{
    Cards w;
    w.random.Add({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9});
    DailyBonusView& view = w.Open();
    EXPECT_TRUE(Cards::Shown(view.closeButton));
    EXPECT_FALSE(Cards::Shown(view.claimButton));
    EXPECT_FALSE(view.anotherGift->activeSelf());

    // Tapped directly and not through Pick, because the state between the tap and the end of the
    // reveal is what is checked next.
    w.Boxes()[4]->OnClick();
    // The stamp is already set at the tap, before any card has turned over and before the claim.
    EXPECT_EQ(w.saves.playerData.LastBonusGiftTime, DailyWorld::At(1, 10, 0));
    EXPECT_FALSE(view.closeButton->gameObject().activeSelf());
    EXPECT_FALSE(Cards::Shown(view.claimButton));
    w.harness.StepSeconds(3.0);
    for (BonusBox* box : w.Boxes())
        EXPECT_TRUE(box->Flipped());
    EXPECT_EQ(view.SelectedBox(), w.Boxes()[4]);
    EXPECT_TRUE(Cards::Shown(view.claimButton));
    EXPECT_FALSE(view.closeButton->gameObject().activeSelf());
    // Even with every card turned over nothing has been paid; the wallet changes only with the
    // claim below.
    EXPECT_TRUE(w.wallet.rewards.empty());

    view.claimButton->onClick().Invoke();
    // Exactly one entry, the 2 gems of the picked prize.
    EXPECT_EQ(w.wallet.rewards, (std::vector<std::pair<std::int64_t, Game::GemRewardReason>>{
                                    {2, Game::GemRewardReason::DailyBonus}}));
    EXPECT_EQ(w.counted, std::vector<DailyBonusType>{DailyBonusType::Gems});
    EXPECT_FALSE(Cards::Shown(view.claimButton));
    EXPECT_TRUE(Cards::Shown(view.closeButton));
    EXPECT_TRUE(view.anotherGift->activeSelf());
    EXPECT_TRUE(Cards::Shown(view.anotherGiftButtonVideo));
    EXPECT_EQ(view.gemCostLabel->text(), "2");
    // The title comes from the text table, 2 is the formatted award, and p4 is the icon of the
    // card at place 4, as the rising draws kept the list's order.
    EXPECT_EQ(w.celebration.shown, std::vector<std::string>{"Bonus!: 2 (p4)"});
    ASSERT_EQ(w.Count("BonusGiftClaimed"), 1);
    for (const auto& e : w.analytics.events)
    {
        if (e.name == "BonusGiftClaimed")
        {
            EXPECT_EQ(e.parameters, (Kestrix::Analytics::AnalyticsParameters{{"Type", "Gems"}, {"Rarity", "Low"}}));
        }
    }
    EXPECT_EQ(w.Count("BonusGiftSelected"), 1);
    // The first claim's celebration leaves the screen open.
    w.celebration.hidden.Invoke();
    // One claim has been made, so ClaimComplete does not hide the view.
    EXPECT_TRUE(view.gameObject().activeSelf());
}

// One advert result as the view receives it: the placement it is for, the error state and whether
// the reward was earned.
struct Answer
{
    AdPlacementType type;
    AdErrorState error;
    bool granted;
};

TEST(DailyBonusView, OneMoreDealForARewardedAdvertPaysOnlyOnTheFirstGrantedAnswer)
{
    struct Case
    {
        const char* name;
        std::vector<Answer> answers;
        bool dealtAgain;
    };
    // In the first case the second answer arrives when the view has stopped listening and must
    // change nothing. In the last case the foreign placement uses up the wait, so the grant that
    // follows comes too late to deal again.
    const Case cases[] = {
        {"watched to the end: granted, then closed",
         {{AdPlacementType::AnotherBonusGift, AdErrorState::None, true},
          {AdPlacementType::AnotherBonusGift, AdErrorState::None, false}},
         true},
        {"closed early", {{AdPlacementType::AnotherBonusGift, AdErrorState::None, false}}, false},
        {"refused with an error", {{AdPlacementType::AnotherBonusGift, AdErrorState::NoFill, false}}, false},
        {"an answer for another placement, then a late grant",
         {{AdPlacementType::FreePlatform, AdErrorState::None, true},
          {AdPlacementType::AnotherBonusGift, AdErrorState::None, true}},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cards w;
        // Eighteen draws cover two deals of nine cards. All are equal, so both deals keep the
        // list's order.
        w.random.Add(std::vector<double>(18, 0.5));
        DailyBonusView& view = w.Open();
        w.Pick(0);
        view.claimButton->onClick().Invoke();
        // Kept only to compare addresses with the cards on the table later. A new deal destroys
        // these cards, so they are not read through.
        const std::vector<BonusBox*> first = w.Boxes();
        view.anotherGiftButtonVideo->onClick().Invoke();
        EXPECT_EQ(w.asked, std::vector<AdPlacementType>{AdPlacementType::AnotherBonusGift});
        // The offer is off while the advert's answer is awaited, so it cannot be taken a second
        // time meanwhile.
        EXPECT_FALSE(view.anotherGift->activeSelf());
        for (const Answer& a : c.answers)
            w.signals().Fire(AdSignals::VideoCompleted{a.type, a.error, a.granted});
        EXPECT_EQ(w.Count("AnotherBonusGiftGranted"), c.dealtAgain ? 1 : 0);
        EXPECT_EQ(w.Boxes() != first, c.dealtAgain);
        // After a new deal the offer stays off, since it returns only with a claim; after a failed
        // advert it is back at once, with the gem button usable too.
        EXPECT_EQ(view.anotherGift->activeSelf(), !c.dealtAgain);
        EXPECT_EQ(Cards::Shown(view.anotherGiftButtonGem), !c.dealtAgain);
        if (c.dealtAgain)
        {
            EXPECT_FALSE(view.closeButton->gameObject().activeSelf());
        }
        // Claims are counted, not deals, so a second deal alone leaves this at 1.
        EXPECT_EQ(view.GiftsClaimed(), 1);
    }
}

TEST(DailyBonusView, OneMoreDealForGemsOrTheGemShop)
{
    struct Case
    {
        std::int64_t gems;
        bool dealtAgain;
    };
    // The price is 2, so the cases sit on either side of the limit: a balance of 2 is just enough
    // and 1 is not.
    for (const Case c : {Case{2, true}, Case{1, false}})
    {
        SCOPED_TRACE(c.gems);
        Cards w;
        w.random.Add(std::vector<double>(18, 0.5));
        DailyBonusView& view = w.Open();
        w.Pick(0);
        view.claimButton->onClick().Invoke();
        // Set after the claim, so that the prize cannot change the balance under test. The record
        // is cleared as well, as it already holds the claimed 2 gems.
        w.wallet.gems = c.gems;
        w.wallet.rewards.clear();
        view.anotherGiftButtonGem->onClick().Invoke();
        if (c.dealtAgain)
        {
            // The price is booked as a negative reward, and it is the only entry since the clear.
            EXPECT_EQ(w.wallet.rewards, (std::vector<std::pair<std::int64_t, Game::GemRewardReason>>{
                                            {-2, Game::GemRewardReason::AnotherDailyGift}}));
            EXPECT_EQ(w.Count("AnotherBonusGiftGems"), 1);
            EXPECT_EQ(w.Count("AnotherBonusGiftGranted"), 1);
            EXPECT_TRUE(w.shop.calls.empty());
        }
        else
        {
            EXPECT_TRUE(w.wallet.rewards.empty());
            EXPECT_EQ(w.Count("NotEnoughGems"), 1);
            // The order matters: the shop is narrowed to gems first and queued afterwards.
            EXPECT_EQ(w.shop.calls, (std::vector<std::string>{"FilterGems", "QueueForDisplay"}));
            EXPECT_EQ(w.Count("AnotherBonusGiftGranted"), 0);
        }
    }
}

TEST(DailyBonusView, TheSecondClaimsCelebrationClosesTheScreenForThePeriod)
{
    Cards w;
    w.random.Add(std::vector<double>(18, 0.5));
    DailyBonusView& view = w.Open();
    w.Pick(0);
    view.claimButton->onClick().Invoke();
    // Ends the first celebration, which leaves the screen open, so the gem button can still be
    // used.
    w.celebration.hidden.Invoke();
    view.anotherGiftButtonGem->onClick().Invoke();
    // Buying the deal does not count as a selection; the event waits for the tap on a card.
    EXPECT_EQ(w.Count("AnotherBonusGiftSelected"), 0);
    w.Pick(1);
    EXPECT_EQ(w.Count("AnotherBonusGiftSelected"), 1);
    view.claimButton->onClick().Invoke();
    EXPECT_EQ(w.Count("AnotherBonusGiftClaimed"), 1);
    EXPECT_EQ(view.GiftsClaimed(), 2);
    // The second claim alone does not close the screen. It stays behind the celebration until that
    // is hidden.
    EXPECT_TRUE(view.gameObject().activeSelf());
    w.celebration.hidden.Invoke();
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_TRUE(view.Boxes().empty());
    // Opened again within the same period: it closes at once and deals nothing.
    view.Show();
    // The last pick was seconds ago, so no new bonus is due, the count stays at 2 and Show hides
    // the view again.
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_TRUE(view.Boxes().empty());
    // In order: 2 gems won, 2 paid for the second deal and 2 won again.
    EXPECT_EQ(w.wallet.rewards.size(), 3u); // two prizes and one deal bought
}

} // namespace
} // namespace Zoravel::Views::Tests
