#pragma once

#include "app/GameHost.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/save/TileData.h"
#include "core/testing/FinishedTutorialSave.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/TempFolder.h"

#include <memory>
#include <stdexcept>

namespace Zoravel::App::Testing
{

// A headless run of the game in the day world with a board of hatched animals, past the first-run
// tutorial, stepped past its start-up: a first run on a fresh folder reaches the world and saves the board; the run kept is
// the next start on that folder, which opens straight into the world with the animals on it.
class SteadyWorld
{
public:
    static constexpr int Animals = 25;
    static constexpr double FrameStep = 1.0 / 60.0;
    static constexpr int SettleFrames = 65 * 60;

    SteadyWorld()
    {
        {
            auto first = Start();
            Kestrix::SaveData::ISaveManager& saves = SceneContainer(*first).Resolve<Kestrix::SaveData::ISaveManager>();
            Kestrix::SaveData::IPlayerData& world = saves.PlayerData();
            // Levels 1 to 12 over and over, as a board a while into the game holds.
            for (int slot = 0; slot < Animals; ++slot)
                world.Slots[slot] = {slot % 12, Game::ContainerType::None};
            world.MaxUnlockLevel = 11;
            Kestrix::Testing::FinishTutorial(world);
            saves.ForceSave();
            // The writer reports within a few frames.
            for (int frame = 0; frame < 30; ++frame)
                first->runtime().Step(FrameStep);
        }
        game_ = Start();
        // Past its start-up (tweens, dialogs, first saves) and just past the connectivity check of
        // each minute: the next check is a minute of frames away.
        for (int frame = 0; frame < SettleFrames; ++frame)
            Frame();
    }

    void Frame() { game_->runtime().Step(FrameStep); }

    GameHost& game() const { return *game_; }
    Di::Container& scene() const { return SceneContainer(*game_); }
    int HatchedAnimals() const
    {
        int hatched = 0;
        for (const auto& [slot, tile] : scene().Resolve<Game::ISnapGrid>().Slots())
            if (tile && tile->IsHatched())
                ++hatched;
        return hatched;
    }

private:
    std::unique_ptr<GameHost> Start()
    {
        LaunchOptions options;
        options.dataDir = folder_.path();
        options.agreePrivacy = true;
        auto game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
        for (int frame = 0; frame < 2000; ++frame)
        {
            Engine::Scene& scene = game->runtime().scenes().activeScene();
            auto* context = scene.FindComponent<Di::SceneContext>(true);
            if (scene.name() == "Main" && context != nullptr && context->container() != nullptr)
                return game;
            game->runtime().Step(FrameStep);
        }
        throw std::runtime_error("the world scene never opened");
    }

    static Di::Container& SceneContainer(GameHost& game)
    {
        return *game.runtime().scenes().activeScene().FindComponent<Di::SceneContext>(true)->container();
    }

    Engine::Testing::TempFolder folder_;
    std::unique_ptr<GameHost> game_;
};

} // namespace Zoravel::App::Testing
