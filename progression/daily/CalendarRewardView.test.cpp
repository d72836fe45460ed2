/*
 * Checks the reward calendar and the command behind it against a fake world, by watching the order
 * of their side effects. The Calendar fixture builds game data, an awarder, a container with a
 * signal bus and the command, then opens a view on request. Grants, celebrations and closing all
 * write to one shared Journal, which adds the saved day count, forced saves and analytics events
 * at that moment, so a line shows what had already happened before its step. Some tests fire the
 * signal straight on the bus, others go through the view's CollectToday, and both end in the same
 * command.
 */
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/views/AudioClips.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/daily/CalendarRewardItemView.h"
#include "progression/daily/CalendarRewardView.h"
#include "progression/daily/CollectCalendarRewardCommand.h"
#include "progression/daily/DailyBonusAwarder.h"
#include "progression/daily/DailyFixture.test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zoravel::Views::Tests
{
namespace
{

using namespace Game::DailyReward::Testing;
using Game::DailyReward::CollectCalendarRewardCommand;

// One line per step of a collect, with what the records held at that moment.
struct Journal
{
    std::vector<std::string> lines;
    // Both pointers must be set before the first Note, which dereferences them unchecked; the
    // Calendar constructor does that before anything can be collected.
    Kestrix::Testing::RecordingSaveManager* saves = nullptr;
    Kestrix::Analytics::FakeAnalyticsProvider* analytics = nullptr;
    void Note(const std::string& step)
    {
        // The numbers are read when the step happens, not when the test ends, so "days=29" on a
        // grant line proves that the grant ran before the counter rose.
        lines.push_back(step + " days=" + std::to_string(saves->settings.CalendarDaysCollected) +
                        " forced=" + std::to_string(saves->forcedSaves) +
                        " events=" + std::to_string(analytics->events.size()));
    }
};

// A gems awarder whose grants go into the journal.
class JournalAwarder final : public Kestrix::Util::DailyBonus::DailyBonusAwarder
{
public:
    // The base constructor puts this awarder on the gem prizes it finds in the given data, so
    // those prizes must exist before it is made.
    JournalAwarder(Prizes prizes, Journal& journal)
        : DailyBonusAwarder(DailyBonusType::Gems, prizes), journal_(journal)
    {
    }
    // A thousand or more makes the number formatter shorten the amount, so the tests can tell
    // formatted text from a plain number: 3000 becomes "3K".
    double CalculateAward(const Kestrix::Data::DailyBonusData&) override { return 3000.0; }
    bool AwardHasNumericalValue(const Kestrix::Data::DailyBonusData& data) override
    {
        // Rare stands in for a prize without an amount, which sends the command to
        // AwardDescription instead of CalculateAward.
        return data.valueType != DailyBonusValueType::Rare;
    }
    bool GrantAward(const Kestrix::Data::DailyBonusData& data) override
    {
        // The prize's icon name doubles as its identity in the journal: "d30" is the prize of the
        // thirtieth day.
        journal_.Note("grant " + data.icon);
        return true;
    }
    Engine::SpritePtr AwardSprite(const Kestrix::Data::DailyBonusData&) override { return {}; }
    std::string AwardDescription(const Kestrix::Data::DailyBonusData&) override { return "A rare prize"; }

private:
    Journal& journal_;
};

class JournalCelebrations final : public Commands::IShowFancyUnlockCommand
{
public:
    explicit JournalCelebrations(Journal& journal) : journal_(journal) {}
    void Invoke(const std::string& title, const std::string& description, Engine::SpritePtr icon, int priority,
                bool autoDismiss) override
    {
        // A null icon is written as empty brackets rather than dereferenced, and " auto" appears
        // only when the celebration would dismiss itself.
        journal_.Note("celebrate " + title + ": " + description + " (" + (icon ? icon->id() : "") + ") " +
                      std::to_string(priority) + (autoDismiss ? " auto" : ""));
    }

private:
    Journal& journal_;
};

class JournalView final : public Kestrix::Views::AbstractQueuedView
{
public:
    Journal* journal = nullptr;
    // Replaces the normal closing with a journal line, so a test can see that the screen closes
    // after the count, the event and the save.
    void Hide() override { journal->Note("close"); }
};

// Stands in for the tile prefab: the parts a CalendarRewardItemView refers to are built in code
// and wired by hand. The sizes are starting values that the wide-tile test later compares with.
void BuildTile(Engine::GameObject& root)
{
    auto& tile = root.AddComponent<CalendarRewardItemView>();
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    layout.SetPreferredWidth(120.0f);
    tile.Layout = layout;
    tile.DayText = Engine::UI::RectTransform::Create(root, "DayText").gameObject().AddComponent<Engine::UI::Text>();
    tile.AmountText = Engine::UI::RectTransform::Create(root, "AmountText").gameObject().AddComponent<Engine::UI::Text>();
    tile.AmountBG = Engine::UI::RectTransform::Create(root, "AmountBG").gameObject();
    tile.CheckBoxPanel = Engine::UI::RectTransform::Create(root, "CheckBoxPanel").gameObject();
    // The selector image hangs under this panel and is later found by its name, so the name and
    // the nesting matter as much as the size.
    Engine::GameObject& selected = Engine::UI::RectTransform::Create(root, "SelectedPanel").gameObject();
    Engine::UI::RectTransform::Create(selected, "imgSelector").SetSizeDelta({135.0f, 165.0f});
    tile.SelectedPanel = selected;
    tile.Starburst = Engine::UI::RectTransform::Create(root, "Starburst").gameObject();
    tile.TopBarImage = Engine::UI::RectTransform::Create(root, "TopBar").gameObject().AddComponent<Engine::UI::Image>();
    // The two colours must differ, or the test could not tell a plain tile's bar from a wide
    // one's.
    tile.TopBarColor = {0.0f, 0.0f, 1.0f};
    tile.TopBarColor2 = {1.0f, 0.8f, 0.0f};
}

// The calendar over `days` days of gem prizes "d1", "d2", ... (the last one wide), with its
// command on the scene's bus.
struct Calendar : DailyWorld
{
    explicit Calendar(int days = 30)
    {
        // Days count from 1 to match the tile captions, while CalendarItems is indexed from 0, so
        // prize "d30" sits at index 29.
        for (int i = 1; i <= days; ++i)
        {
            Data::CalendarDay day;
            day.TileSize = i == days ? 2 : 1;
            day.Award.AwardData = Prize(DailyBonusType::Gems, DailyBonusValueType::Low, "d" + std::to_string(i));
            day.Award.LargeIcon = "large_d" + std::to_string(i);
            // Even days get an amount text and odd days none, which gives the tests one tile with
            // an amount background and one without.
            day.Award.AmountText = i % 2 == 0 ? "x" : "";
            gameData.CalendarItems.push_back(day);
        }
        // Made after the loop, because an awarder registers only on the prizes present at its
        // construction; days added later would have none.
        awarder = std::make_unique<JournalAwarder>(JournalAwarder::Prizes{bonusSettings, saves, gameData}, journal);
        texts.Set("DAY", "Day");
        texts.Set("THOUSAND_SHORT", "K");
        texts.Set("DAILY_REWARD", "Daily reward");
        journal.saves = &saves;
        journal.analytics = &analytics;
        // The template goes in under the same path that the factory binding below names, which is
        // how the factory comes to build tiles with BuildTile.
        harness.runtime().resources().RegisterTemplate(CalendarRewardItemView::TemplatePath, BuildTile);
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.InstallSignalBus();
        container.DeclareSignal<CollectCalendarRewardCommand::Signal>();
        container.BindFactory<CalendarRewardItemView::Factory>().FromComponentInNewPrefabResource(
            CalendarRewardItemView::TemplatePath);
        container.Start();
        command = std::make_unique<CollectCalendarRewardCommand>(*container.signals(), saves, celebrations, formatter,
                                                                 analytics, texts);
        // The command is made by hand rather than bound in the container, so the fixture must also
        // start it; without this call a fired signal would reach nobody.
        command->Initialize();
        clips = &harness.activeScene().CreateGameObject("Clips").AddComponent<Kestrix::Views::AudioClips>();
    }
    ~Calendar()
    {
        // The command lets go of its subscription while the container that provides the bus is
        // still up. The awarder goes later, as a member, and can still reach the prizes because
        // they belong to the base class, which is destroyed last.
        command->Dispose();
        container.Dispose();
    }

    CalendarRewardView& Open()
    {
        Engine::GameObject& object = Engine::UI::RectTransform::Create(harness.activeScene().CreateGameObject("Root"),
                                                                        "CalendarView")
                                         .gameObject();
        view = &object.AddComponent<CalendarRewardView>();
        view->ChildContainer = Engine::UI::RectTransform::Create(object, "ChildContainer").gameObject();
        // Left by the editor: the view clears it.
        Engine::UI::RectTransform::Create(*view->ChildContainer, "Placeholder");
        // Services go in before the harness steps, so the view has them when the engine first runs
        // it; Show comes last and brings the marks up to date.
        view->Construct({{overlay, *clips, queue}, *container.signals(), gameData,
                         container.Resolve<CalendarRewardItemView::Factory>(), saves, texts});
        harness.Step();
        view->Show();
        return *view;
    }

    // "d" for a day, "v" for a ticked day, "[ ]" around the framed one.
    std::string Marks() const
    {
        std::string marks;
        for (const auto& ref : view->Items())
        {
            const CalendarRewardItemView& item = *ref.Get();
            const bool ticked = item.CheckBoxPanel->activeSelf();
            const bool framed = item.SelectedPanel->activeSelf();
            // The frame is tested first, so a tile that was both framed and ticked would read
            // "[d]" and its tick would not show here.
            marks += framed ? "[d]" : ticked ? "v" : "d";
        }
        return marks;
    }

    Di::Container container;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager queue;
    Kestrix::Views::AudioClips* clips = nullptr;
    Kestrix::Util::NumberFormatter formatter{texts};
    Journal journal;
    JournalCelebrations celebrations{journal};
    std::unique_ptr<JournalAwarder> awarder;
    std::unique_ptr<CollectCalendarRewardCommand> command;
    CalendarRewardView* view = nullptr;
};

TEST(CalendarRewardView, TicksTheCollectedDaysAndFramesToday)
{
    struct Case
    {
        int collected;
        std::string marks; // of the first five of seven days
    };
    // The framed index is the count modulo GridDays, not modulo the seven tiles: 30 wraps to 0 and
    // 32 to 2. With 7 collected the index is 7, one past the last tile, so all are ticked and none
    // is framed.
    const Case cases[] = {{0, "[d]dddd"}, {2, "vv[d]dd"}, {7, "vvvvv"}, {30, "[d]dddd"}, {32, "vv[d]dd"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.collected);
        Calendar w(7);
        // Set before Open, as the marks are drawn from the saved count when the view is shown.
        w.saves.settings.CalendarDaysCollected = c.collected;
        w.Open();
        ASSERT_EQ(w.view->Items().size(), 7u);
        // A framed tile takes three characters, so the length of the expected text, not a fixed
        // five, decides how much is compared.
        EXPECT_EQ(w.Marks().substr(0, c.marks.size()), c.marks);
    }
}

TEST(CalendarRewardView, TilesCountTheirDaysAndAWideTileSpansTwoColumns)
{
    Calendar w(3);
    w.Open();
    std::vector<std::string> days;
    for (const auto& ref : w.view->Items())
        days.push_back(ref->DayText->text());
    EXPECT_EQ(days, (std::vector<std::string>{"Day 1", "Day 2", "Day 3"}));
    const CalendarRewardItemView& plain = *w.view->Items()[0].Get();
    const CalendarRewardItemView& wide = *w.view->Items()[2].Get();
    EXPECT_EQ(plain.Layout->preferredWidth(), 120.0f);
    // Two columns of 120 plus 4 make 244. The selector grows by the same 124, from 135 to 259, and
    // keeps its height of 165.
    EXPECT_EQ(wide.Layout->preferredWidth(), 244.0f);
    EXPECT_EQ(Engine::UI::RectTransform::Of(wide.SelectedPanel->transform().Find("imgSelector")->gameObject()).sizeDelta(),
              Engine::Vector2(259.0f, 165.0f));
    EXPECT_FALSE(plain.Starburst->activeSelf());
    EXPECT_TRUE(wide.Starburst->activeSelf());
    EXPECT_EQ(plain.TopBarImage->color(), plain.TopBarColor);
    EXPECT_EQ(wide.TopBarImage->color(), wide.TopBarColor2);
    // An empty amount has no background.
    EXPECT_FALSE(plain.AmountBG->activeSelf());
    EXPECT_TRUE(w.view->Items()[1]->AmountBG->activeSelf());
}

TEST(CalendarRewardView, CollectingGrantsCelebratesCountsStampsLogsSavesAndCloses)
{
    Calendar w;
    w.saves.settings.CalendarDaysCollected = 29;
    // A fixed clock lets the saved collection time be compared exactly.
    w.harness.SetWallClock(DailyWorld::At(3, 18, 30));
    auto& closing = w.harness.activeScene().CreateGameObject("Closing").AddComponent<JournalView>();
    closing.journal = &w.journal;
    // Fired without the view, so the test chooses both the day and the screen to close. Index 29
    // is the day framed after 29 collected days.
    w.container.signals()->Fire(CollectCalendarRewardCommand::Signal{&w.gameData.CalendarItems[29].Award, &closing});
    EXPECT_EQ(w.journal.lines, (std::vector<std::string>{
                                   "grant d30 days=29 forced=0 events=0",
                                   "celebrate Daily reward: 3K (large_d30) 2 days=29 forced=0 events=0",
                                   "close days=30 forced=1 events=1",
                               }));
    EXPECT_EQ(w.saves.settings.LastCalendarCollected, DailyWorld::At(3, 18, 30));
    ASSERT_EQ(w.analytics.events.size(), 1u);
    EXPECT_EQ(w.analytics.events[0].name, "CalendarCollect");
    // The event carries the count after the increment, 29 + 1, not the number collected before.
    EXPECT_EQ(w.analytics.events[0].parameters, (Kestrix::Analytics::AnalyticsParameters{{"Value", "30"}}));
}

TEST(CalendarRewardView, TheCollectButtonTakesTheFramedDayAndTheFirstCountsOne)
{
    Calendar w;
    CalendarRewardView& view = w.Open();
    view.CollectToday();
    ASSERT_EQ(w.journal.lines.size(), 2u); // granted and celebrated; this view closes itself
    EXPECT_EQ(w.journal.lines[0], "grant d1 days=0 forced=0 events=0");
    EXPECT_EQ(w.analytics.events.at(0).parameters, (Kestrix::Analytics::AnalyticsParameters{{"Value", "1"}}));
    EXPECT_FALSE(view.gameObject().activeSelf());
    view.Show();
    // The count is now 1, so showing the same view again ticks the first tile and moves the frame
    // to the second.
    EXPECT_EQ(w.Marks().substr(0, 5), "v[d]d");
}

TEST(CalendarRewardView, ADayTheGameDataLacksCollectsNothing)
{
    Calendar w(5);
    // Index 7 lies inside the grid of 30 but beyond the five days of data, so there is no award to
    // send.
    w.saves.settings.CalendarDaysCollected = 7;
    CalendarRewardView& view = w.Open();
    view.CollectToday();
    EXPECT_TRUE(w.journal.lines.empty());
    EXPECT_EQ(w.saves.settings.CalendarDaysCollected, 7);
    // The refusal leaves one warning in the log, besides leaving the journal and the count
    // untouched.
    EXPECT_EQ(w.harness.Messages(Engine::LogType::Warning).size(), 1u);
}

TEST(CollectCalendarRewardCommand, ANonNumericPrizeShowsItsDescription)
{
    Calendar w(1);
    // Changing the value type after the awarder was made is fine, since registration looks only at
    // the bonus type, which stays Gems.
    w.gameData.CalendarItems[0].Award.AwardData.valueType = DailyBonusValueType::Rare;
    w.container.signals()->Fire(CollectCalendarRewardCommand::Signal{&w.gameData.CalendarItems[0].Award, nullptr});
    // With no view in the signal there is no closing line, so only the grant and the celebration
    // are journalled.
    ASSERT_EQ(w.journal.lines.size(), 2u);
    EXPECT_EQ(w.journal.lines[1], "celebrate Daily reward: A rare prize (large_d1) 2 days=0 forced=0 events=0");
    EXPECT_EQ(w.saves.settings.CalendarDaysCollected, 1);
}

} // namespace
} // namespace Zoravel::Views::Tests
