/*
 * Checks the badge collection from saved badges down to what each row and icon shows. The fixture
 * binds the real row and icon factories to test templates and builds the view by hand; each test
 * fills the recorded settings, opens the view, lets frames pass and reads the rows back. The
 * settings must be filled before opening, because the rows are built at that moment. The target
 * calculation is static and is tested without a scene.
 */
#include "progression/badges/BadgeViewsFixture.test.h"

#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

namespace Zoravel::Badge::Testing
{
namespace
{

using Game::WorldId;

// The collection under the camera canvas with the icon and row factories, over the default remote
// world list (the five regular worlds).
class BadgeViewsTest : public Kestrix::Views::Tests::ViewsFixture
{
protected:
    BadgeViewsTest()
    {
        Engine::Resources& resources = harness.runtime().resources();
        resources.RegisterTemplate(BadgeItemView::TemplatePath, BuildTestBadgeItem);
        resources.RegisterTemplate(BadgeCollectionItemView::TemplatePath, BuildTestBadgeRow);
        // Gives six badges: two types for each of three worlds, all with the targets 5, 10, 20, 30
        // and 40. Christmas is in the data but not among the offered worlds, which lets the tests
        // tell the two apart.
        for (WorldId world : {WorldId::World1, WorldId::World2, WorldId::Christmas})
            for (WorldBadgeType type : {WorldBadgeType::XPLevel, WorldBadgeType::CrittersDiscovered})
                badges.WorldBadges.push_back(MakeBadgeData(world, type, {5, 10, 20, 30, 40}));
        views.AttachScene(harness.runtime(), &harness.activeScene());
        views.Bind<BadgeDataSet>().FromInstance(badges);
        views.BindFactory<BadgeItemView::Factory>().FromComponentInNewPrefabResource(BadgeItemView::TemplatePath);
        // The rows ask for the interface, so it is bound to the same factory that makes
        // BadgeItemView.
        views.Bind<Views::IBadgeItemViewFactory>()
            .FromMethod([this]() -> Views::IBadgeItemViewFactory& { return views.Resolve<BadgeItemView::Factory>(); })
            .AsSingle();
        views.BindFactory<BadgeCollectionItemView::Factory>().FromComponentInNewPrefabResource(
            BadgeCollectionItemView::TemplatePath);
        views.Start();

        auto& object = Engine::UI::RectTransform::Create(*cameraCanvas, "BadgeCollectionView").gameObject();
        collection = &object.AddComponent<BadgeCollectionView>();
        collection->content = object.CreateChild("Content").transform();
        collection->closeButton = object.CreateChild("Close").AddComponent<Engine::UI::Button>();
        // Construct is called directly, with the fixture's own doubles for the save and the texts.
        collection->Construct({{*overlay, *audio, *display}, views.Resolve<BadgeCollectionItemView::Factory>(),
                               saves, texts, *settings, badges});
        // Hidden until a test opens it, so the settings can be prepared first.
        collection->SetActive(false);
    }
    ~BadgeViewsTest() override { views.Dispose(); }

    void Open()
    {
        collection->Show();
        // Icons come in two stages: a row's Start creates the icon, and the icon's own Start then
        // draws it. Frames have to pass before a test can look at them.
        harness.Step(2);
    }
    std::vector<BadgeCollectionItemView*> Rows() const
    {
        std::vector<BadgeCollectionItemView*> rows;
        for (int i = 0; i < collection->content->childCount(); ++i)
            rows.push_back(collection->content->GetChild(i).gameObject().GetComponent<BadgeCollectionItemView>());
        // The order is that of the list's children, which is the order in which Refresh added
        // them.
        return rows;
    }
    static std::string ScoreText(const BadgeCollectionItemView& row)
    {
        return row.Score->GetComponentInChildren<Engine::UI::Text>(true)->text();
    }
    static BadgeItemView* IconUnder(const Engine::Transform& parent)
    {
        // Null when no icon was made, so a test can assert on that before it reads the icon.
        return parent.childCount() == 0 ? nullptr : parent.GetChild(0).gameObject().GetComponent<BadgeItemView>();
    }

    BadgeDataSet badges;
    Kestrix::Testing::RecordingSaveManager saves;
    Di::Container views;
    BadgeCollectionView* collection = nullptr;
};

TEST_F(BadgeViewsTest, ARowShowsTheAnimalsFoundAndTheWayToTheNextTier)
{
    texts.Set("BADGE_World1_CrittersDiscovered", "Daybreak Collector");
    saves.settings.WorldBadges = {{WorldId::World1, WorldBadgeType::CrittersDiscovered, BadgeTier::Tier2}};
    // The setting holds the highest index counted from 0, and the view adds one.
    saves.settings.MaxUnlockLevel[WorldId::World1] = 13; // 14 animals discovered
    Open();

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u); // the day world's row, then the night world's two empty rows
    const BadgeCollectionItemView& row = *rows[0];
    EXPECT_EQ(row.Title->text(), "Daybreak Collector");
    EXPECT_EQ(ScoreText(row), "14/40");
    EXPECT_TRUE(row.Score->activeSelf());
    EXPECT_FALSE(row.Complete->activeSelf());
    ASSERT_TRUE(row.nextBadgeProgress->gameObject().activeSelf());
    // Tier2 starts at 10 and Tier3 at 20, so 14 is (14 - 10) / (20 - 10) = 0.4 of the way.
    EXPECT_FLOAT_EQ(row.nextBadgeProgress->progressBarFill->fillAmount(), 0.4f);

    const BadgeItemView* next = IconUnder(*row.nextBadgeParent);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->badge(), (WorldBadge{WorldId::World1, WorldBadgeType::CrittersDiscovered, BadgeTier::Tier3}));
    EXPECT_FLOAT_EQ(next->transform().localScale().x, 1.0f / 3.0f);
    // The row switched this foreground off, and it has to stay off after the icon's Start has set
    // the art.
    EXPECT_FALSE(next->ForegroundImage->gameObject().activeSelf());
    const BadgeItemView* held = IconUnder(*row.parent);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->badge(), saves.settings.WorldBadges[0]);
    // The held badge's icon shows its foreground, unlike the small one for the next tier.
    EXPECT_TRUE(held->ForegroundImage->gameObject().activeSelf());
    EXPECT_EQ(held->BackgroundImage->sprite()->id(), "bg_2");
    EXPECT_EQ(held->ForegroundImage->sprite()->id(), "fg_2");
    EXPECT_TRUE(held->Shine->enabled());
}

TEST_F(BadgeViewsTest, RowsFollowTheScoreAndTheWorldList)
{
    struct Case
    {
        const char* name;
        WorldId world;
        int highestAnimalIndex;
        BadgeTier tier;
        const char* score; // null when hidden
        bool complete;
        bool progress;
    };
    // The indexes sit around the last target of 40: 6 scores 7, 39 scores exactly 40 and already
    // counts as complete, and 44 scores 45. The Christmas case repeats the first one's numbers, so
    // only the missing offer can explain its hidden progress bar.
    const Case cases[] = {
        {"on the way", WorldId::World2, 6, BadgeTier::Tier1, "7/40", false, true},
        {"at the target", WorldId::World2, 39, BadgeTier::Tier5, nullptr, true, false},
        {"past the target", WorldId::World2, 44, BadgeTier::Tier5, nullptr, true, false},
        {"a world no longer offered", WorldId::Christmas, 6, BadgeTier::Tier1, "7/40", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Replaces the whole list, so each case holds a single badge. Levels of earlier cases stay
        // in the map, but a row reads just its own world's entry.
        saves.settings.WorldBadges = {{c.world, WorldBadgeType::XPLevel, c.tier}};
        saves.settings.MaxUnlockLevel[c.world] = c.highestAnimalIndex;
        Open();
        // Rows with a held badge come before the empty ones, so the first row is the case's own
        // even though World1 has rows too.
        const BadgeCollectionItemView& row = *Rows().at(0);
        EXPECT_EQ(row.badge()->WorldId, c.world);
        EXPECT_EQ(row.Score->activeSelf(), c.score != nullptr);
        if (c.score)
        {
            EXPECT_EQ(ScoreText(row), c.score);
        }
        EXPECT_EQ(row.Complete->activeSelf(), c.complete);
        EXPECT_EQ(row.nextBadgeProgress->gameObject().activeSelf(), c.progress);
        // Hidden again so that the next Open enables the view anew and rebuilds its rows.
        collection->Hide();
        harness.Step(2);
    }
}

TEST_F(BadgeViewsTest, AvailableWorldsWithoutBadgesShowEveryBadgeEmpty)
{
    Open();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u); // both badges of the day and night worlds; the event world is not offered
    for (const BadgeCollectionItemView* row : rows)
    {
        EXPECT_FALSE(row->badge().has_value());
        // The 40 is the completed target from the data; it is shown although nothing is held.
        EXPECT_EQ(ScoreText(*row), "0/40");
        EXPECT_FALSE(row->nextBadgeProgress->gameObject().activeSelf());
        const BadgeItemView* icon = IconUnder(*row->parent);
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->BackgroundImage->gameObject().activeSelf()); // draws nothing
    }
    // No text was set for this token, so the title shows the token itself between dollar signs.
    EXPECT_EQ(rows[0]->Title->text(), "$BADGE_World1_XPLevel$");
}

TEST_F(BadgeViewsTest, ReopeningRebuildsTheRows)
{
    Open();
    ASSERT_EQ(Rows().size(), 4u);
    collection->Hide();
    harness.Step(2);
    // Two badges for one world must still give one row. With the two empty rows of World2 that
    // makes three, where the first opening had four.
    saves.settings.WorldBadges = {{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier1},
                                  {WorldId::World1, WorldBadgeType::CrittersDiscovered, BadgeTier::Tier3}};
    Open();
    // The first held badge of the day world stands for it.
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Both badges are in the list, and the one stored first is chosen, although the other has the
    // higher tier.
    EXPECT_EQ(rows[0]->badge()->Type, WorldBadgeType::XPLevel);
}

TEST(BadgeTargetsTest, TheLastTierAimsAtItself)
{
    const WorldBadgeData data = MakeBadgeData(WorldId::World1, WorldBadgeType::XPLevel, {5, 10, 20, 30, 40});
    struct Case
    {
        BadgeTier held;
        int last;
        int next;
        BadgeTier nextTier;
    };
    // The middle tiers aim at the one after them; Tier5 has none, so both targets are 40 and the
    // next badge is Tier5 itself.
    const Case cases[] = {
        {BadgeTier::Tier1, 5, 10, BadgeTier::Tier2},
        {BadgeTier::Tier4, 30, 40, BadgeTier::Tier5},
        {BadgeTier::Tier5, 40, 40, BadgeTier::Tier5},
    };
    for (const Case& c : cases)
    {
        // Starts at -1, a value the function does not produce from this data, so an output left
        // unwritten would fail the check.
        int last = -1;
        int next = -1;
        std::optional<WorldBadge> nextBadge;
        BadgeCollectionView::GetBadgeTargets({WorldId::World1, WorldBadgeType::XPLevel, c.held}, data, last, next,
                                             nextBadge);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(nextBadge, (WorldBadge{WorldId::World1, WorldBadgeType::XPLevel, c.nextTier}));
    }
}

TEST_F(BadgeViewsTest, TheFirstTierDoesNotShine)
{
    saves.settings.WorldBadges = {{WorldId::World1, WorldBadgeType::XPLevel, BadgeTier::Tier1}};
    // Index 2 scores 3, which is under way, so the row is neither empty nor complete.
    saves.settings.MaxUnlockLevel[WorldId::World1] = 2;
    Open();
    const BadgeItemView* held = IconUnder(*Rows().at(0)->parent);
    ASSERT_NE(held, nullptr);
    // The background shows that the art was drawn, so the missing shine comes from the tier and
    // not from an icon that was never set up.
    EXPECT_TRUE(held->BackgroundImage->gameObject().activeSelf());
    EXPECT_FALSE(held->Shine->enabled());
}

TEST_F(BadgeViewsTest, TheCloseButtonHidesIt)
{
    // The button's handler is added in the view's Start, so the view has to be opened before the
    // click can do anything.
    Open();
    ASSERT_TRUE(collection->gameObject().activeSelf());
    collection->closeButton->onClick().Invoke();
    harness.Step(2);
    EXPECT_FALSE(collection->gameObject().activeSelf());
}

} // namespace
} // namespace Zoravel::Badge::Testing
