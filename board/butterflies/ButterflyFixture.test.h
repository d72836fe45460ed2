#pragma once

#include "board/achievements/AchievementSignals.h"
#include "board/butterflies/BonusHeartsView.h"
#include "board/butterflies/Butterfly.h"
#include "board/butterflies/ButterflyBonus.h"
#include "board/butterflies/ButterflyBonusData.h"
#include "board/butterflies/ButterflyCounter.h"
#include "board/butterflies/ButterflyParticleFactory.h"
#include "board/butterflies/ButterflySpawner.h"
#include "board/butterflies/IDoubleButterflyBonusView.h"
#include "board/butterflies/SpawnButterflyTapHandler.h"
#include "board/celebrations/CelebrationFixture.test.h"
#include "board/economy/ActiveBoosts.h"
#include "board/economy/CurrencyGranter.h"
#include "board/economy/FreeCurrency.h"
#include "board/economy/IFreeCurrencyView.h"
#include "board/spawning/SpawningFixture.test.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/spawning/TileSpawner.h"
#include "core/util/ads/AdSignals.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{

// The doubling offer as the bonus sees it: it records the amounts handed over and the queueings.
class RecordingDoubleBonusView final : public Views::IDoubleButterflyBonusView
{
public:
    // Holds the last amount set, while queued counts how often the offer was put up, so a test can
    // tell no offer from an offer of zero.
    float amount = 0.0f;
    int queued = 0;
    float BonusAmount() const override { return amount; }
    void SetBonusAmount(float value) override { amount = value; }
    void QueueForDisplay() override { ++queued; }
    bool DestroyOnClose() const override { return false; }
    void SetDestroyOnClose(bool) override {}
    void Destroy() override {}
};

class RecordingFreeCurrencyView final : public Views::IFreeCurrencyView
{
public:
    // Holding the shared pointers keeps every offer alive for a test to inspect after the game has
    // let go of it.
    std::vector<std::shared_ptr<FreeCurrencyOffer>> shown;
    void Show(std::shared_ptr<FreeCurrencyOffer> offer) override { shown.push_back(std::move(offer)); }
    void AwardGranted() override {}
};

// The day world with the frenzy's services, its HUD widgets, the spawner button, the heart
// income (its pulses and pending payout, no payments of its own), the free-currency offers and
// the butterfly spawner. The wallet records what the payout pays.
class ButterflyWorld
{
public:
    using Remote = std::map<std::string, std::string>;
    // An empty map overrides no remote value, so the defaults apply.
    ButterflyWorld() : ButterflyWorld(Remote{}) {}
    explicit ButterflyWorld(Remote remote)
    {
        BoardSetup setup = DayWorld();
        setup.engineClock = true;
        setup.remoteValues = std::move(remote);
        // The callback captures this and fills in counter, widget and spawner, so the fixture must
        // stay at its address.
        setup.scene = [this](Engine::Scene& scene) { BuildScene(scene); };
        world.emplace(std::move(setup),
                      [this](CelebrationWorld& w, Di::Container& c)
                      {
                          // The pool and the factory bound below build their objects from these
                          // paths, so the templates have to be registered before anything is
                          // created.
                          Engine::Resources& resources = w.harness().runtime().resources();
                          resources.RegisterTemplate(HeartParticles::TemplatePath, &HeartParticles::BuildTemplate);
                          resources.RegisterTemplate(Animation::Butterfly::TemplatePath,
                                                     &Animation::Butterfly::BuildTemplate);
                          resources.RegisterTemplate(ButterflyParticleFactory::DefaultTemplate,
                                                     &ButterflyParticles::BuildTemplate);
                          // A single instance: the state that data() returns is the same one the
                          // bonus changes.
                          c.Bind<IButterflyBonusData>().To<ButterflyBonusData>().AsSingle();
                          c.BindInterfacesAndSelfTo<ActiveBoosts>().AsSingle();
                          c.BindPool<HeartParticles::Pool>()
                              .WithFixedSize(HeartParticles::PoolSize)
                              .FromComponentInNewPrefabResource(HeartParticles::TemplatePath)
                              .UnderTransformGroup(HeartParticles::Group);
                          c.Bind<CurrencyGranter, Di::ITickable>().To<CurrencyGranter>().AsSingle();
                          // Bound as an instance so that the container uses the fixture's own
                          // object; the two views below are bound likewise, which lets tests read
                          // what they recorded.
                          c.Bind<Gifts::IGiftStrategySelector>().FromInstance(gifts);
                          c.BindInterfacesAndSelfTo<TileSpawner>().AsSingle();
                          // This and the next two bindings look up components in the scene, so
                          // they depend on BuildScene having added each one.
                          c.Bind<TileSpawnProgress>().FromComponentInHierarchy().AsSingle();
                          c.Bind<ButterflyCounter>().FromComponentInHierarchy().AsSingle();
                          c.Bind<BonusHeartsView>().FromComponentInHierarchy().AsSingle();
                          c.Bind<Views::IDoubleButterflyBonusView>().FromInstance(doubleView);
                          c.Bind<Views::IFreeCurrencyView>().FromInstance(offerView);
                          c.DeclareSignal<Kestrix::Util::Ads::Mediation::AdSignals::VideoCompleted>();
                          // Nothing here has to listen for a request to show a video, so firing it
                          // without a subscriber is allowed.
                          c.DeclareSignal<Kestrix::Util::Ads::Mediation::AdSignals::TryShowRewardedVideo>()
                              .OptionalSubscriber();
                          c.BindInterfacesAndSelfTo<FreeCurrency>().AsSingle();
                          // Binds the class and its interfaces to one object, so the instance that
                          // is ticked is also the one bonus() returns.
                          c.BindInterfacesAndSelfTo<Animation::ButterflyBonus>().AsSingle();
                          c.Bind<ButterflyParticleFactory>().AsSingle();
                          c.Bind<SpawnButterflyTapHandler>().AsSingle();
                          c.BindFactory<Animation::Butterfly::Factory>().FromComponentInNewPrefabResource(
                              Animation::Butterfly::TemplatePath);
                      });
        // Recording starts once the world stands; the list belongs to the board and keeps growing
        // as signals fire.
        caught = &board().Record<Kestrix::Achievement::ButterfliesCaughtSignal>();
    }

    CelebrationWorld& celebrations() { return *world; }
    BoardWorld& board() { return world->board(); }
    Engine::Testing::Harness& harness() { return world->harness(); }
    Di::Container& container() { return world->container(); }
    Animation::ButterflyBonus& bonus() { return container().Resolve<Animation::ButterflyBonus>(); }
    IButterflyBonusData& data() { return container().Resolve<IButterflyBonusData>(); }
    CurrencyGranter& granter() { return container().Resolve<CurrencyGranter>(); }
    TileSpawner& tileSpawner() { return container().Resolve<TileSpawner>(); }
    Debugging::DebugSettings& debug() { return board().debug; }

    Animation::Butterfly& NewButterfly(Animation::Butterfly::Type type = Animation::Butterfly::Type::Butterfly)
    {
        Animation::Butterfly& butterfly = container().Resolve<Animation::Butterfly::Factory>().Create(type);
        // Placed at a fixed point and given a leftward speed, so a butterfly that failed to stop
        // when caught would visibly leave its spot.
        butterfly.transform().SetPosition({300.0f, 200.0f, -1.0f});
        butterfly.Velocity = {-100.0f, 0.0f, 0.0f};
        return butterfly;
    }

    // Catches a new butterfly and lets its catch run out.
    void Catch()
    {
        // 2.5 seconds outlast the pause and the flight, so the next catch doesn't cut this one
        // short.
        NewButterfly().Caught();
        harness().StepSeconds(2.5);
    }

    // The third catch, then the celebration closed by a tap: the frenzy starts.
    void StartFrenzyByCatches()
    {
        for (int i = 0; i < 3; ++i)
            Catch();
        // A failed ASSERT returns from this helper alone, not from the calling test, so the test
        // would carry on without a frenzy.
        ASSERT_TRUE(harness().StepUntil([&] { return celebrations().Shown() != nullptr; }, 600));
        harness().StepSeconds(3.0);
        celebrations().TapScreen();
        ASSERT_TRUE(harness().StepUntil([&] { return data().IsBonusActive(); }, 600));
    }

    // The design events of that name, by value, in order.
    std::vector<std::string> Design(const std::string& name)
    {
        std::vector<std::string> values;
        // An event without parameters adds an empty string, so the size of the result still counts
        // the events. Of several parameters, only the first one's value is kept.
        for (const auto& event : board().analytics.events)
            if (event.name == name)
                values.push_back(event.parameters.empty() ? "" : event.parameters.front().second);
        return values;
    }

    float Paid()
    {
        // The start value must be a float: with a plain 0 the sum would be kept as an int and lose
        // its fractions.
        return std::accumulate(celebrations().wallet.coins.begin(), celebrations().wallet.coins.end(), 0.0f);
    }

    // A hatched animal of the level in the slot, earning its hearts.
    void PlaceAnimal(int slot, int level)
    {
        board().Load({{slot, {level, ContainerType::None}}});
    }

    int Played(const std::string& clip)
    {
        // Matches by clip name, so the argument must equal a name given to source() in BuildScene
        // or one of the board's own clips.
        return static_cast<int>(std::count(board().played.begin(), board().played.end(), clip));
    }

    TestGiftRules gifts;
    RecordingDoubleBonusView doubleView;
    RecordingFreeCurrencyView offerView;
    std::vector<Kestrix::Achievement::ButterfliesCaughtSignal>* caught = nullptr;
    ButterflyCounter* counter = nullptr;
    BonusHeartsView* widget = nullptr;
    ButterflySpawner* spawner = nullptr;
    // Declared after the objects bound as instances, so it is destroyed before them and the
    // container never outlives what it refers to.
    std::optional<CelebrationWorld> world;

private:
    void BuildScene(Engine::Scene& scene)
    {
        Engine::GameObject& spawnButton = scene.CreateGameObject("TileSpawner");
        spawnButton.transform().SetPosition({0.0f, -300.0f, 0.0f});
        spawnButton.AddComponent<Engine::BoxCollider2D>().SetSize({120.0f, 120.0f});
        spawnButton.AddComponent<TileSpawnProgress>();

        // The sounds the frenzy plays, beside the board's own.
        Kestrix::Views::AudioClips& clips = *scene.FindComponent<Kestrix::Views::AudioClips>(true);
        auto source = [&](const std::string& name)
        {
            // Each sound gets its own child object and a clip of 0.2 seconds named like its field,
            // which is the name Played counts.
            auto& s = clips.gameObject().CreateChild(name).AddComponent<Engine::AudioSource>();
            s.SetClip(std::make_shared<Engine::AudioClip>(name, 0.2f));
            return Engine::Ref<Engine::AudioSource>(s);
        };
        clips.Music = source("Music");
        clips.SpeedUp = source("SpeedUp");
        clips.SlowDown = source("SlowDown");
        clips.Collect = source("Collect");
        clips.Collect2 = source("Collect2");
        clips.Tally = source("Tally");
        clips.Trill = source("Trill");

        Engine::GameObject& canvas = *scene.Find("CameraCanvas");
        Engine::UI::RectTransform& counterRect = Engine::UI::RectTransform::Create(canvas, "ButterflyCounter");
        // The row starts out of view, as it would be after Hide, so a test sees it move only if
        // something slides it in.
        counterRect.transform().SetLocalPosition({0.0f, ButterflyCounter::HiddenY, 0.0f});
        counter = &counterRect.gameObject().AddComponent<ButterflyCounter>();
        // Three icons, one for each catch that a frenzy takes.
        for (int i = 0; i < 3; ++i)
            counter->images.emplace_back(counterRect.gameObject().CreateChild("Icon" + std::to_string(i)));
        // As a child of the row, the anchor moves along when the row slides, so a butterfly's
        // target shifts with it.
        counter->Anchor = counterRect.gameObject().CreateChild("Anchor").transform();

        Engine::UI::RectTransform& widgetRect = Engine::UI::RectTransform::Create(canvas, "BonusHeartsView");
        widgetRect.transform().SetLocalPosition({0.0f, BonusHeartsView::HiddenY, 0.0f});
        Engine::GameObject& object = widgetRect.gameObject();
        object.AddComponent<Engine::UI::Image>();
        auto& button = object.AddComponent<Engine::UI::Button>();
        widget = &object.AddComponent<BonusHeartsView>();
        // These references are set by hand here, doing the job of the editor.
        widget->button = button;
        widget->bonusText = object.CreateChild("BonusText").AddComponent<Engine::UI::Text>();
        widget->TimerText = object.CreateChild("TimerText").AddComponent<Engine::UI::Text>();
        Engine::GameObject& hand = object.CreateChild("TapHand");
        // Off at the start, so finding the hand active later shows that a bonus is waiting to be
        // collected.
        hand.SetActive(false);
        widget->tapHand = hand;
        auto& particles = object.CreateChild("Particles").AddComponent<Engine::ParticleSystem>();
        // Keeps the particles still until the widget itself starts them.
        particles.SetPlayOnAwake(false);
        widget->particles = particles;

        Engine::GameObject& spawnPoint = scene.CreateGameObject("ButterflySpawner");
        spawnPoint.transform().SetPosition({620.0f, 150.0f, 0.0f});
        // The container gets no binding for the spawner here, so tests reach it through this
        // pointer.
        spawner = &spawnPoint.AddComponent<ButterflySpawner>();
    }
};

} // namespace Zoravel::Game::Tests
