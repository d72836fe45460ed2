#pragma once

#include "board/butterflies/ButterflyBonusData.h"
#include "board/economy/IFreeCurrencyOffer.h"
#include "board/gifts/IGiftStrategy.h"
#include "board/gifts/IGiftStrategySelector.h"
#include "board/grid/BoardFixture.test.h"
#include "board/spawning/OfflineBundles.h"
#include "board/spawning/TarnwickFiller.h"
#include "board/spawning/TileSpawnProgress.h"
#include "board/spawning/TileSpawner.h"
#include "platform/input/Collider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Zoravel::Game::Tests
{

// The frenzy's state, switched on and off by the tests.
using TestFrenzy = ButterflyBonusData;

// Gift rules that answer as told and count how often they are asked.
class TestGiftRules final : public Gifts::IGiftStrategySelector, public Gifts::IGiftStrategy
{
public:
    bool gift = false;
    int asked = 0;
    Gifts::IGiftStrategy& Select() override { return *this; }
    bool ShouldSpawnGift() override
    {
        ++asked;
        return gift;
    }
    int LowestPossible() override { return 0; }
    int GetMaxUpgradeType(ContainerType) override { return 0; }
    Gifts::GiftStrategy HandlesType() const override { return Gifts::GiftStrategy::Default; }
};

class TestOffer final : public IFreeCurrencyOffer
{
public:
    int shown = 0;
    void Show() override { ++shown; }
};

struct SpawningOptions
{
    int slots = 4;
    // The last ones open only at level 2.
    int closedSlots = 0;
    bool spawnerButton = false;
};

// The world scene with the real spawner (and, when asked, the spawner button below the board),
// the recording experience opening the level-1 platforms, and scripted frenzy and gift rules.
struct SpawningWorld
{
    explicit SpawningWorld(SpawningOptions options = {}) : w(Setup(options)) {}

    BoardSetup Setup(SpawningOptions options)
    {
        BoardSetup setup;
        setup.grid = RowOfSlots(options.slots);
        for (int i = options.slots - options.closedSlots; i < options.slots; ++i)
            setup.grid.Slots[static_cast<std::size_t>(i)].ActivateAtLevel = 2;
        if (options.spawnerButton)
            setup.scene = [this](Engine::Scene& scene) { BuildButton(scene); };
        setup.bindLoop = [this](BoardWorld& w, Di::Container& c)
        {
            c.Bind<ICurrencyTracker>().FromInstance(w.wallet);
            c.Bind<IExperienceTracker>().FromInstance(w.experience);
            c.Bind<IButterflyBonusData>().FromInstance(frenzy);
            c.Bind<Gifts::IGiftStrategySelector>().FromInstance(gifts);
            c.BindInterfacesAndSelfTo<TileSpawner>().AsSingle();
            c.BindInterfacesAndSelfTo<OfflineBundles>().AsSingle().NonLazy();
            c.Bind<TarnwickFiller>().AsSingle();
        };
        return setup;
    }

    // The button below the board: its collider, fill, label and the three objects it switches.
    void BuildButton(Engine::Scene& scene)
    {
        Engine::GameObject& root = scene.CreateGameObject("TileSpawner");
        root.transform().SetPosition({0.0f, -600.0f, 0.0f});
        root.AddComponent<Engine::BoxCollider2D>().SetSize({200.0f, 200.0f});
        button = &root.AddComponent<TileSpawnProgress>();
        Engine::GameObject& canvas = root.CreateChild("Canvas");
        button->ProgressBar =
            Engine::UI::RectTransform::Create(canvas, "Fill").gameObject().AddComponent<Engine::UI::Image>();
        button->ProgressText =
            Engine::UI::RectTransform::Create(canvas, "Label").gameObject().AddComponent<Engine::UI::Text>();
        button->Progress = root.CreateChild("Progress");
        button->Full = root.CreateChild("Full");
        button->TapHand = root.CreateChild("TapHand");
    }

    TileSpawner& spawner() { return w.container.Resolve<TileSpawner>(); }
    OfflineBundles& offline() { return w.container.Resolve<OfflineBundles>(); }

    // Taps the spawner button as the player would.
    void TapButton() { w.finger->Tap(w.ScreenOf(button->transform().position())); }

    // The one tile of the board at a slot as it stands and as it is saved.
    std::pair<int, ContainerType> Tile(int index) const
    {
        const AnimalTile& tile = w.TileAt(index);
        return {tile.Type(), tile.GetContainerType()};
    }

    TestFrenzy frenzy;
    TestGiftRules gifts;
    TileSpawnProgress* button = nullptr;
    BoardWorld w;
};

} // namespace Zoravel::Game::Tests
