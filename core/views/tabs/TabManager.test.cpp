/*
 * Tests the tab strip inside a small scene, and its coordinate function on its own. The fixture
 * registers the tab templates, loads a scene that creates the manager with four tabs, binds the
 * services and starts the container, then steps one frame for the first layout. The tests call the
 * manager or change a counter and read back flags, positions, dots and the number of active
 * tweens. Slides are followed by stepping the harness for a given time.
 */
#include "core/views/tabs/TabManager.h"

#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/tabs/Tab.h"
#include "platform/di/Container.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Views::Tests
{
namespace
{

using Data::NotificationType;
using Engine::Vector2;

// Keeps player data and settings as plain members and ignores save requests, so the notification
// data can be built without files. No method here raises the two change events.
class InMemorySaveManager final : public SaveData::ISaveManager
{
public:
    SaveData::IPlayerData& PlayerData() override { return world; }
    SaveData::IPlayerSettings& Settings() override { return settings; }
    void RequestSave() override {}
    void RequestSaveSettings() override {}
    void SwitchWorld(Zoravel::Game::WorldId) override {}
    Engine::Sink<SaveData::IPlayerData&> OnPlayerDataChanged() override { return worldChanged; }
    Engine::Sink<SaveData::IPlayerSettings&> OnPlayerSettingsChanged() override { return settingsChanged; }
    std::string GetDataFilePath(int) const override { return {}; }
    std::string GetSettingsFilePath() const override { return {}; }
    void ReplaceData(const std::map<std::string, std::string>&) override {}
    void ForceSave() override {}
    void Reset() override {}

    SaveData::PlayerData world;
    SaveData::PlayerSettings settings;
    Engine::Event<SaveData::IPlayerData&> worldChanged;
    Engine::Event<SaveData::IPlayerSettings&> settingsChanged;
};

// A tab of its own, as the referral feature has.
class OwnTab final : public Tab
{
};

// A world scene's canvas at scale 2 with the tab strip, on a 1080 x 1920 screen whose safe area
// leaves 120 pixels at the top: tabTop = 120 / (2 x 2) + 100 = 130.
class TabManagerTest : public ::testing::Test
{
protected:
    TabManagerTest()
    {
        // Set ahead of the first frame, because Layout derives the top offset from the safe area.
        harness.runtime().device().SetSafeArea(Engine::Rect(0.0f, 0.0f, 1080.0f, 1800.0f));
        Engine::Resources& resources = harness.runtime().resources();
        // Both templates have to exist before the container starts, since Construct creates the
        // tabs from them.
        resources.RegisterTemplate(Tab::GenericTemplatePath,
                                   [](Engine::GameObject& root) { MakeTab(root.AddComponent<Tab>(), true); });
        // The path is the prefix Construct adds plus the CustomPrefab name in the registry. This
        // tab is made without dot and timer, so it also exercises the checks for missing parts.
        resources.RegisterTemplate("Prefabs/Tabs/ReferralTab", [](Engine::GameObject& root)
                                   { MakeTab(root.AddComponent<OwnTab>(), false); });
        // Build runs as part of LoadScene and sets the manager pointer, which the rest of the
        // fixture uses.
        harness.RegisterScene("Scenes/Main", 0, [this](Engine::Scene& scene) { Build(scene); });
        harness.LoadScene(0);
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.BindPool<Tab::Pool>()
            .FromComponentInNewPrefabResource(Tab::GenericTemplatePath)
            .UnderTransformGroup("Tabs");
        container.Bind<Util::NumberFormatter>().FromInstance(formatter);
        // The container is bound to itself because it is one of the services TabManager asks for.
        container.Bind<Di::Container>().FromInstance(container);
        container.Bind<Data::NotificationsData>().FromInstance(dots);
        container.Bind<Tweens::TweenSystem>().FromInstance(tweens);
        // Everything TabManager depends on has to be bound by now.
        container.Start();
        harness.Step(); // the first frame lays every tab out at once
    }

    // The destructor body runs before the members are destroyed, so the bound instances still
    // exist during Dispose.
    ~TabManagerTest() override { container.Dispose(); }

    static void MakeTab(Tab& tab, bool withDot)
    {
        Engine::GameObject& root = tab.gameObject();
        Engine::UI::RectTransform::Of(root).SetSizeDelta({75.0f, 75.0f});
        const auto part = [&root](const char* name) -> Engine::GameObject&
        { return Engine::UI::RectTransform::Create(root, name).gameObject(); };
        tab.BackgroundImage = part("Background").AddComponent<Engine::UI::Image>();
        tab.IconImage = part("Icon").AddComponent<Engine::UI::Image>();
        if (withDot)
        {
            tab.NotificationDot = part("Dot").AddComponent<Engine::UI::Image>();
            auto& timer = part("Timer");
            tab.TimerLabel = timer.AddComponent<Engine::UI::Text>();
            // Starts inactive so that the countdown test can see SetTimeRemaining turn it on.
            timer.SetActive(false);
        }
        tab.Button = root.AddComponent<Engine::UI::Button>();
    }

    void Build(Engine::Scene& scene)
    {
        auto& canvas = Engine::Testing::CreateCanvas(scene, "Canvas");
        // Both components need the factor: Layout reads the canvas's for the top offset, and
        // Construct the scaler's for widths and spacing.
        canvas.SetScaleFactor(2.0f);
        canvas.gameObject().AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(2.0f);
        manager = &Engine::UI::RectTransform::Create(canvas.gameObject(), "TabManager")
                       .gameObject()
                       .AddComponent<TabManager>();
        // The left tabs are listed with priorities 5, 2, 3, out of order on purpose, so the tests
        // depend on the sort in Construct.
        manager->TabRegistry = {
            {TabId::StarterPack, Engine::SpritePtr(), TabPos::Left, 5, "", {}},
            {TabId::DailyDelivery, Engine::SpritePtr(), TabPos::Left, 2, "", {}},
            {TabId::RewardCalendar, Engine::SpritePtr(), TabPos::Left, 3, "", {NotificationType::DailyBonus}},
            {TabId::Referral, Engine::SpritePtr(), TabPos::Right, 1, "ReferralTab", {}},
        };
    }

    // Dereferences without a check, so the id has to be a registered one.
    Tab& TabOf(TabId id) const { return *manager->Find(id)->TabView; }
    Vector2 PositionOf(TabId id) const
    {
        return Engine::UI::RectTransform::Of(TabOf(id).gameObject()).anchoredPosition();
    }
    // Only for tabs made with a dot, which leaves out the referral tab.
    bool DotShown(TabId id) const { return TabOf(id).NotificationDot->gameObject().activeSelf(); }

    // The order matters: members are constructed from top to bottom, and formatter, dots and
    // tweens each take a reference to one declared above them.
    Localization::Tests::FakeTextProvider texts;
    Util::NumberFormatter formatter{texts};
    InMemorySaveManager save;
    Data::NotificationsData dots{save};
    Engine::Testing::Harness harness;
    Tweens::TweenSystem tweens{harness.runtime()};
    Di::Container container;
    TabManager* manager = nullptr;
};

TEST_F(TabManagerTest, BuildsEveryRegisteredTabUnderTheManager)
{
    for (const TabId id : {TabId::StarterPack, TabId::DailyDelivery, TabId::RewardCalendar, TabId::Referral})
    {
        SCOPED_TRACE(Engine::EnumToString(id));
        const TabState* state = manager->Find(id);
        ASSERT_NE(state, nullptr);
        // No tab has a positive counter at the start, so the first layout leaves them all hidden.
        EXPECT_FALSE(state->IsVisible);
        EXPECT_EQ(TabOf(id).Id(), id);
        EXPECT_EQ(TabOf(id).gameObject().name(), Engine::EnumToString(id));
        EXPECT_EQ(TabOf(id).transform().parent(), &manager->transform());
    }
    // The cast succeeds only if the tab came from its own template instead of the pool.
    EXPECT_NE(dynamic_cast<OwnTab*>(&TabOf(TabId::Referral)), nullptr);
    EXPECT_EQ(manager->Find(TabId::Survey), nullptr);
    EXPECT_FLOAT_EQ(manager->TabTop(), 130.0f);
}

TEST_F(TabManagerTest, HiddenTabsWaitOutsideAtTheirRegistrationSlot)
{
    // Registration follows priority: DailyDelivery (2), RewardCalendar (3), StarterPack (5).
    EXPECT_EQ(PositionOf(TabId::DailyDelivery), (Vector2{-150.0f, -130.0f}));
    // One slot is 75 * 2 = 150 units, hence -130, -280 and -430. The referral tab comes first in
    // the sorted list, but being on the right it does not push the left tabs down.
    EXPECT_EQ(PositionOf(TabId::RewardCalendar), (Vector2{-150.0f, -280.0f}));
    EXPECT_EQ(PositionOf(TabId::StarterPack), (Vector2{-150.0f, -430.0f}));
    // The inset of -150 plus the scaled width of 150 puts the hidden right tab at 0.
    EXPECT_EQ(PositionOf(TabId::Referral), (Vector2{0.0f, -130.0f}));
    EXPECT_EQ(TabOf(TabId::StarterPack).BackgroundImage->transform().localScale().x, -1.0f);
    EXPECT_EQ(TabOf(TabId::Referral).BackgroundImage->transform().localScale().x, 1.0f);
}

TEST_F(TabManagerTest, VisibleTabsStackByPriorityAndCloseUpWhenOneLeaves)
{
    // Shown in reverse of their priorities, so the result cannot come from the order of the calls.
    manager->ShowTab(TabId::StarterPack);
    manager->ShowTab(TabId::DailyDelivery);
    // A little longer than the one-second slide, so the tabs have arrived.
    harness.StepSeconds(1.1);
    EXPECT_EQ(PositionOf(TabId::DailyDelivery), (Vector2{0.0f, -130.0f}));
    // Rank 1 although its registration slot is 2, because the hidden RewardCalendar does not
    // count: -130 - 150 = -280.
    EXPECT_EQ(PositionOf(TabId::StarterPack), (Vector2{0.0f, -280.0f}));

    manager->HideTab(TabId::DailyDelivery);
    harness.StepSeconds(0.5);
    // Only the bounds are checked in mid-slide, which leaves the easing curve open.
    const Vector2 halfway = PositionOf(TabId::StarterPack);
    EXPECT_GT(halfway.y, -280.0f);
    EXPECT_LT(halfway.y, -130.0f);
    harness.StepSeconds(0.6);
    EXPECT_EQ(PositionOf(TabId::StarterPack), (Vector2{0.0f, -130.0f}));
    // Once hidden, the tab returns to its registration slot, here rank 0, and moves out by 75 * 2
    // = 150.
    EXPECT_EQ(PositionOf(TabId::DailyDelivery), (Vector2{-150.0f, -130.0f}));

    manager->ShowTab(TabId::Referral);
    harness.StepSeconds(1.1);
    EXPECT_EQ(PositionOf(TabId::Referral), (Vector2{-150.0f, -130.0f}));
}

TEST_F(TabManagerTest, ShowingAVisibleTabChangesNothingAndHidingAHiddenOneLaysOutItsSide)
{
    manager->ShowTab(TabId::StarterPack);
    harness.StepSeconds(1.1);
    manager->ShowTab(TabId::StarterPack);
    // The first slides have ended, so a count of zero shows that the second ShowTab started none.
    EXPECT_EQ(tweens.TotalActive(), 0);
    manager->HideTab(TabId::DailyDelivery);
    EXPECT_EQ(tweens.TotalActive(), 3); // every left tab slides, even to where it is
    manager->ShowTab(TabId::None);
    manager->HideTab(TabId::None);
    // None returns before any layout, so the three slides from HideTab are still the only ones.
    EXPECT_EQ(tweens.TotalActive(), 3);
}

TEST_F(TabManagerTest, APositiveCounterBringsTheTabInAndItsDotFollowsAtTheNextLayout)
{
    dots.SetCount(NotificationType::DailyBonus, 1);
    // Checked without a step, because the layout runs while SetCount raises the change event.
    EXPECT_TRUE(manager->Find(TabId::RewardCalendar)->IsVisible);
    // Layout sets the dot while the flag is still false and raises the flag only afterwards.
    EXPECT_FALSE(DotShown(TabId::RewardCalendar));
    harness.StepSeconds(1.1);
    EXPECT_EQ(PositionOf(TabId::RewardCalendar), (Vector2{0.0f, -130.0f}));

    manager->UpdateLayout(TabId::RewardCalendar);
    EXPECT_TRUE(DotShown(TabId::RewardCalendar));

    // The tab stays when the counter drops, until it is hidden.
    dots.SetCount(NotificationType::DailyBonus, 0);
    EXPECT_FALSE(DotShown(TabId::RewardCalendar));
    EXPECT_TRUE(manager->Find(TabId::RewardCalendar)->IsVisible);
    // The counter is zero by now. With a positive one, the layout inside HideTab would make the
    // tab visible again.
    manager->HideTab(TabId::RewardCalendar);
    EXPECT_FALSE(manager->Find(TabId::RewardCalendar)->IsVisible);
}

TEST_F(TabManagerTest, CountdownsTapsAndIcons)
{
    // One day, three hours and twenty minutes: the label keeps the two largest units and drops the
    // minutes.
    manager->SetTimeRemaining(TabId::StarterPack, Engine::TimeSpan(1, 3, 20, 0));
    const Engine::UI::Text& label = *TabOf(TabId::StarterPack).TimerLabel;
    EXPECT_EQ(label.text(), "1D 3H");
    EXPECT_TRUE(label.gameObject().activeSelf());
    manager->SetTimeRemaining(TabId::StarterPack, Engine::TimeSpan(0, 0, 59));
    EXPECT_EQ(label.text(), "0M 59S");
    manager->SetTimeRemaining(TabId::Referral, Engine::TimeSpan(0, 0, 59)); // no label: ignored

    int taps = 0;
    manager->HandleClick(TabId::StarterPack); // no handler yet: nothing
    manager->AddClickHandler(TabId::StarterPack, [&] { ++taps; });
    // Pressing the button instead of calling HandleClick also covers the tab's own wiring.
    TabOf(TabId::StarterPack).Button->Press();
    EXPECT_EQ(taps, 1);
    manager->ClearClickHandler(TabId::StarterPack);
    TabOf(TabId::StarterPack).Button->Press();
    EXPECT_EQ(taps, 1);

    auto icon = std::make_shared<const Engine::Sprite>("Offer", Vector2{64.0f, 64.0f});
    manager->SetTabImage(TabId::StarterPack, icon);
    EXPECT_EQ(TabOf(TabId::StarterPack).IconImage->sprite(), icon);

    // The tab itself has to reach the manager here, which depends on the SetManager call in
    // Construct.
    TabOf(TabId::Referral).ShowTabSelf();
    EXPECT_TRUE(manager->Find(TabId::Referral)->IsVisible);
}

// Place is static and takes all its input as arguments, so no scene or container is needed.
TEST(TabPlacement, FollowsTheSideTheScaleAndTheRank)
{
    struct Case
    {
        TabPos side;
        bool visible;
        int rank;
        float scale;
        Vector2 position;
    };
    // Width and spacing are 75 and the top is 100. On the right at scale 1.5, rank 1 gives x = -75
    // * 1.5 = -112.5 and y = -100 - 112.5 = -212.5.
    const Case cases[] = {
        {TabPos::Left, true, 0, 1.0f, {0.0f, -100.0f}},    {TabPos::Left, true, 2, 1.0f, {0.0f, -250.0f}},
        {TabPos::Left, false, 1, 1.0f, {-75.0f, -175.0f}}, {TabPos::Right, true, 1, 1.5f, {-112.5f, -212.5f}},
        {TabPos::Right, false, 0, 1.5f, {0.0f, -100.0f}},
    };
    for (const Case& c : cases)
    {
        const TabPlacement placement =
            TabManager::Place(c.side, c.visible, c.rank, 75.0f, 75.0f, c.scale, 100.0f);
        EXPECT_EQ(placement.position, c.position) << c.rank;
        EXPECT_EQ(placement.anchor, (Vector2{c.side == TabPos::Left ? 0.0f : 1.0f, 1.0f}));
    }
}

} // namespace
} // namespace Kestrix::Views::Tests
