/*
 * Drives the HUD widgets through a simulated board world and checks what they show or fire. A test
 * adds a widget to the scene, sets its public fields, calls Construct by hand and then steps the
 * harness so that frame-driven code runs. Level changes go through LevelUp, which updates the
 * stored levels before raising the event. Time comes from the harness, both as a wall clock and as
 * stepped seconds, so the waits are simulated.
 */
#include "board/grid/BoardFixture.test.h"
#include "board/hud/ActivateSlideIn.h"
#include "board/hud/AlphaPulse.h"
#include "board/hud/NotificationEffect.h"
#include "board/hud/PropToggle.h"
#include "board/hud/SpriteSwappers.h"
#include "board/hud/TimedImageChanger.h"
#include "board/hud/TriggerAtTime.h"
#include "board/hud/TriggerAtXpLevel.h"
#include "core/data/worlds/SpriteSet.h"
#include "core/save/NotificationsData.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Data::NotificationType;
using Kestrix::Data::SpriteId;

// The board world with a new object for the widget under test; the widget gets its services by
// hand, as the scene's container gives them to the objects it finds.
struct HudWorld
{
    HudWorld()
    {
        // A fixed noon start gives the gift-time arithmetic a known base.
        w.harness->SetWallClock(Engine::DateTime(2025, 3, 1, 12, 0, 0, Engine::DateTimeKind::Local));
        // Current and starting world agree at first, so rules for the starting world apply until a
        // test switches to World2.
        w.saveManager.settings.SetCurrentWorld(WorldId::World1);
        w.saveManager.settings.StartingWorld = WorldId::World1;
    }

    // Creates the object through RectTransform, so that widgets which move or measure their
    // rectangle, such as the sliding panel, find one.
    template <class T>
    T& Add(const char* name = "Widget")
    {
        return Engine::UI::RectTransform::Create(*w.harness->activeScene().Find("World1Grid"), name)
            .gameObject()
            .template AddComponent<T>();
    }

    Kestrix::SaveData::IPlayerData& data() { return w.saveManager.playerData; }
    Kestrix::SaveData::IPlayerSettings& settings() { return w.saveManager.settings; }
    void LevelUp(int level)
    {
        // Both copies of the level are set before the event, because a listener may ignore the
        // argument and read the level back, as NotificationEffect does through CurrentLevel().
        w.experience.level = level;
        data().ExperienceLevel = level;
        w.experience.levelUp.Invoke(level);
    }

    BoardWorld w;
    // Declared after w because its initializer uses w.saveManager, and members are built in
    // declaration order.
    Kestrix::Data::NotificationsData notifications{w.saveManager};
};

// Rises and falls are tallied apart, so a repeated or missing signal shows up as a wrong count.
struct Counts
{
    int on = 0;
    int off = 0;
};

TEST(TriggerAtTime, RisesWhenTheGiftIsDueFallsWhenItIsPickedAndStaysQuietForNewPlayers)
{
    HudWorld h;
    auto& trigger = h.Add<UI::TriggerAtTime>();
    trigger.Construct({h.w.saveManager, *h.w.remoteSettings});
    Counts counts;
    auto on = trigger.OnTrigger().Add([&] { ++counts.on; });
    auto off = trigger.OnUnTrigger().Add([&] { ++counts.off; });
    const Engine::DateTime now = Engine::DateTime::Now();
    // Nine hours ago is past the eight-hour wait, so only the player's progress can hold the
    // trigger back in the first two checks.
    h.data().LastBonusGiftTime = now - Engine::TimeSpan::FromHours(9);

    // The gift is due, but a new player of the starting world's first level sees nothing, nor
    // does anyone whose highest animal is below level 2.
    h.data().ExperienceLevel = 1;
    // High enough to pass the animal rule, which leaves the experience level as the only reason
    // for silence.
    h.data().MaxUnlockLevel = 3;
    h.w.harness->Step(3);
    EXPECT_EQ(counts.on, 0);
    // Now the roles swap: the experience level passes and the animal level of 1 blocks.
    h.data().ExperienceLevel = 4;
    h.data().MaxUnlockLevel = 1;
    h.w.harness->Step(3);
    EXPECT_EQ(counts.on, 0);

    h.data().MaxUnlockLevel = 2;
    h.w.harness->Step(3);
    EXPECT_EQ(counts.on, 1) << "once, not every frame";
    // Picking the gift restarts the wait, so the condition turns false and the fall is signalled
    // on the next frame.
    h.data().LastBonusGiftTime = Engine::DateTime::Now();
    h.w.harness->Step();
    EXPECT_EQ(counts.off, 1);
    // Moves the wall clock 8.1 hours on, just past the wait, without stepping through that time.
    h.w.harness->SetWallClock(Engine::DateTime::Now() + Engine::TimeSpan::FromHours(8.1));
    h.w.harness->Step(2);
    EXPECT_EQ(counts.on, 2) << "due again once the eight hours have passed";
}

TEST(TriggerAtXpLevel, FiresFromItsLevelInTheStartingWorldAndOnEveryLevelElsewhere)
{
    HudWorld h;
    h.data().ExperienceLevel = 8;
    h.w.experience.level = 8;
    auto& trigger = h.Add<UI::TriggerAtXpLevel>();
    trigger.IsEnabled = true;
    int fired = 0;
    // Subscribed before Construct, so a firing during construction would be counted too.
    auto count = trigger.OnTrigger().Add([&] { ++fired; });
    trigger.Construct({h.w.saveManager, h.w.experience, h.w.analytics});
    ASSERT_FALSE(h.w.analytics.globalParameters.empty());
    // Construct already reports the current level to analytics, before any level-up happens.
    EXPECT_EQ(h.w.analytics.globalParameters.back(), (std::pair<std::string, std::string>{"XPLevel", "8"}));
    h.w.harness->Step();
    EXPECT_EQ(fired, 0);
    // Level 9 is the last one below the threshold and level 10 the first that fires, so the two
    // calls pin the boundary.
    h.LevelUp(9);
    EXPECT_EQ(fired, 0);
    h.LevelUp(10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(h.w.analytics.globalParameters.back().second, "10");
    h.LevelUp(11);
    EXPECT_EQ(fired, 2) << "every try that passes fires";

    h.settings().SetCurrentWorld(WorldId::World2);
    // Level 2 would stay silent in the starting world, so this firing can only come from the
    // change of world.
    h.LevelUp(2);
    EXPECT_EQ(fired, 3) << "another world fires at any level";
    trigger.IsEnabled = false;
    h.LevelUp(3);
    EXPECT_EQ(fired, 3);
    trigger.Trigger();
    EXPECT_EQ(fired, 4) << "Trigger fires whatever the state";
}

TEST(NotificationEffects, ADotShowsWhileItsCounterIsPositiveFromLevelTwo)
{
    HudWorld h;
    // The counter is positive before the widget exists, which leaves the level as the only thing
    // hiding the dot.
    h.notifications.SetCount(NotificationType::AchievementCompleted, 2);
    Engine::GameObject& dot = h.w.harness->activeScene().CreateGameObject("Dot");
    auto& effect = h.Add<UI::GameObjectNotificationEffect>();
    effect.NotificationType = NotificationType::AchievementCompleted;
    effect.GameObjectToActivate = dot;
    effect.Construct({h.notifications, h.w.experience});
    // The step lets Start run, which subscribes to both events and evaluates once. Later changes
    // need no step because the handlers run inside the event.
    h.w.harness->Step();
    EXPECT_FALSE(dot.activeSelf()) << "level 1 shows no dots";
    h.LevelUp(2);
    EXPECT_TRUE(dot.activeSelf());
    h.notifications.SetCount(NotificationType::AchievementCompleted, 0);
    EXPECT_FALSE(dot.activeSelf());
    // This change also makes the effect evaluate again, but it reads only the count of its own
    // type, which is still 0.
    h.notifications.SetCount(NotificationType::NewAccessory, 1);
    EXPECT_FALSE(dot.activeSelf()) << "another counter";

    // The particle dot finds its particles first, so a dot already due plays from the start.
    auto& particles = h.Add<UI::ParticleNotificationEffect>("Sparkles");
    auto& system = particles.gameObject().CreateChild("Burst").AddComponent<Engine::ParticleSystem>();
    // Start-up playback is switched off and the system stopped, so that playing later can only be
    // the effect's doing.
    system.SetPlayOnAwake(false);
    system.Stop();
    particles.NotificationType = NotificationType::NewAccessory;
    // The accessory count is 1 and the level is 2 by now, so the effect is due at its very first
    // evaluation.
    particles.Construct({h.notifications, h.w.experience});
    h.w.harness->Step();
    EXPECT_TRUE(system.isPlaying());
    h.notifications.SetCount(NotificationType::NewAccessory, 0);
    EXPECT_FALSE(system.isEmitting());
}

// The range includes its lower bound and excludes its upper one: with 3 and 5 the prop shows at
// levels 3 and 4 only.
TEST(PropToggle, ShowsWithinItsLevelRangeOnly)
{
    HudWorld h;
    auto& prop = h.Add<PropToggle>();
    prop.ActivateAtLevel = 3;
    prop.DeactivateAtLevel = 5;
    prop.Construct({h.w.experience});
    // Hidden straight from Construct, with no step in between.
    EXPECT_FALSE(prop.gameObject().activeSelf());
    const std::pair<int, bool> levels[] = {{2, false}, {3, true}, {4, true}, {5, false}, {9, false}};
    for (const auto& [level, shown] : levels)
    {
        // The prop is inactive at level 2 yet appears at 3, so its level listener has to keep
        // working while the object is off.
        h.LevelUp(level);
        EXPECT_EQ(prop.gameObject().activeSelf(), shown) << "level " << level;
    }
}

TEST(SpriteSwappers, TakeTheSetsArtForTheWorldAndKeepTheirOwnWhenItHasNone)
{
    HudWorld h;
    auto set = std::make_shared<Kestrix::Data::SpriteSet>();
    // Each sprite has an entry for just one world, so either world gives one swapper new art and
    // the other none.
    set->SpriteList = {{SpriteId::Throne, WorldId::World1, "throne_day"},
                       {SpriteId::Swing, WorldId::World2, "swing_night"}};
    h.w.spriteManager->CurrentSpriteSet = set;

    auto& throne = h.Add<UI::ImageSwapper>("Throne");
    throne.gameObject().AddComponent<Engine::UI::Image>().SetSprite(
        std::make_shared<const Engine::Sprite>("throne", Engine::Vector2{10, 10}));
    throne.SpriteId = SpriteId::Throne;
    throne.Construct({*h.w.spriteManager, h.w.saveManager});
    auto& swing = h.Add<UI::SpriteSwapper>("Swing");
    // The size and the 2 pixels per unit are distinctive, so the later checks can tell that the
    // replacement took them over.
    swing.gameObject().AddComponent<Engine::SpriteRenderer>().SetSprite(
        std::make_shared<const Engine::Sprite>("swing", Engine::Vector2{64, 32}, 2.0f));
    swing.SpriteId = SpriteId::Swing;
    swing.Construct({*h.w.spriteManager, h.w.saveManager});
    h.w.harness->Step();
    EXPECT_EQ(throne.GetComponent<Engine::UI::Image>()->sprite()->id(), "throne_day");
    EXPECT_EQ(swing.GetComponent<Engine::SpriteRenderer>()->sprite()->id(), "swing") << "none for this world";

    h.settings().SetCurrentWorld(WorldId::World2);
    // Announces the new world's art; the checks that follow need no frame step.
    h.w.spriteManager->UpdateSpriteSet();
    const Engine::SpritePtr& swung = swing.GetComponent<Engine::SpriteRenderer>()->sprite();
    EXPECT_EQ(swung->id(), "swing_night");
    EXPECT_EQ(swung->rect().width, 64.0f) << "in the place of the old art";
    EXPECT_EQ(swung->pixelsPerUnit(), 2.0f);
    // With no World2 entry the throne keeps what it last showed, which is the World1 art and not
    // its original sprite.
    EXPECT_EQ(throne.GetComponent<Engine::UI::Image>()->sprite()->id(), "throne_day");
}

TEST(TimedImageChanger, AlternatesFromItsLevelAndRestsOnTheFirstOnceThePlayerHasBought)
{
    HudWorld h;
    auto& changer = h.Add<UI::TimedImageChanger>();
    auto& image = changer.gameObject().AddComponent<Engine::UI::Image>();
    changer.target = image;
    changer.source1 = std::make_shared<const Engine::Sprite>("one", Engine::Vector2{8, 8});
    changer.source2 = std::make_shared<const Engine::Sprite>("two", Engine::Vector2{8, 8});
    // The waits below run slightly over this period, 2.05 or 2.1 seconds, so that the change has
    // happened when it is checked.
    changer.frequencyInSeconds = 2;
    changer.activateAtLevel = 3;
    changer.Construct({h.w.saveManager});
    h.w.harness->Step();
    EXPECT_EQ(image.sprite(), changer.source1);
    h.w.harness->StepSeconds(2.5);
    EXPECT_EQ(image.sprite(), changer.source1) << "below its level";
    h.data().ExperienceLevel = 3;
    // A tenth of a second is enough because the 2.5 seconds spent below the level already used up
    // the period.
    h.w.harness->StepSeconds(0.1);
    EXPECT_EQ(image.sprite(), changer.source2);
    h.w.harness->StepSeconds(2.05);
    EXPECT_EQ(image.sprite(), changer.source1);
    h.w.harness->StepSeconds(2.05);
    EXPECT_EQ(image.sprite(), changer.source2);
    // Bought while the second image is showing, so the changer still has to return to the first
    // before it can rest.
    h.settings().PurchaseStatus[Kestrix::Data::PurchaseData::Id::AdPass] = true;
    h.w.harness->StepSeconds(2.1);
    EXPECT_EQ(image.sprite(), changer.source1);
    h.w.harness->StepSeconds(4.2);
    EXPECT_EQ(image.sprite(), changer.source1) << "it rests there";
}

TEST(SlideInAndPulse, SlideBySlideAmountAndBackAndPulseEndsVisible)
{
    HudWorld h;
    Di::Container& c = h.w.container;
    auto& panel = h.Add<UI::ActivateSlideIn>();
    // A rest position other than zero shows that the slide is relative to it: 40 - 160 = -120, and
    // back to 40.
    Engine::UI::RectTransform::Of(panel.gameObject()).SetAnchoredPosition({40.0f, 0.0f});
    panel.Construct({c.Resolve<Kestrix::Util::AnimationManager>(), c.Resolve<Tweens::TweenSystem>()});
    panel.SlideOut();
    EXPECT_FALSE(panel.Activated()) << "nothing to slide back";
    panel.Invoke();
    // The second call is ignored because the panel already counts as activated.
    panel.Invoke();
    // Just over the 1.5 seconds of the slide, so the tween has finished.
    h.w.harness->StepSeconds(1.6);
    EXPECT_NEAR(Engine::UI::RectTransform::Of(panel.gameObject()).anchoredPosition().x, -120.0f, 0.5f);
    panel.SlideOut();
    h.w.harness->StepSeconds(1.6);
    EXPECT_NEAR(Engine::UI::RectTransform::Of(panel.gameObject()).anchoredPosition().x, 40.0f, 0.5f);

    Engine::GameObject& holder = h.w.harness->activeScene().CreateGameObject("Pulse");
    // Held inactive until the group and services are set, because AlphaPulse starts from OnEnable
    // and does nothing without them.
    holder.SetActive(false);
    auto& group = holder.AddComponent<Engine::UI::CanvasGroup>();
    auto& pulse = holder.AddComponent<AlphaPulse>();
    pulse.canvasGroup = group;
    pulse.Construct({c.Resolve<Kestrix::Util::AnimationManager>(), c.Resolve<Tweens::TweenSystem>()});
    holder.SetActive(true);
    EXPECT_EQ(group.alpha(), 0.0f);
    // The first fade ends at 0.25 seconds. The next has barely begun, and its cubic ease-in keeps
    // the alpha close to 1.
    h.w.harness->StepSeconds(0.26);
    EXPECT_NEAR(group.alpha(), 1.0f, 0.05f);
    // About 0.51 seconds in, just after the second fade has reached 0.2.
    h.w.harness->StepSeconds(0.25);
    EXPECT_NEAR(group.alpha(), 0.2f, 0.05f);
    // Brings the total to about 4.11 seconds, past the end of the last fade at 4.
    h.w.harness->StepSeconds(3.6);
    EXPECT_NEAR(group.alpha(), 1.0f, 1e-3f);
}

} // namespace
} // namespace Zoravel::Game::Tests
