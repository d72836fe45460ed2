#pragma once

#include "app/GameHost.h"
#include "core/data/WorldId.h"
#include "core/data/badges/WorldBadge.h"
#include "core/save/ISaveManager.h"
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/settings/IServerSettings.h"
#include "core/testing/FinishedTutorialSave.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/Serializer.h"
#include "platform/services/ads/AdNetworkScript.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zoravel::App::Testing
{

// The whole game, headless, on a temporary data folder: given save files and remote values, it
// starts the game and steps it into a scene; with keepLog, every error logged is kept.
class HeadlessGame
{
public:
    HeadlessGame() = default;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame() { Stop(); }

    // Remote values for the next start (key to text).
    std::map<std::string, std::string> remoteValues;
    // Keep the game's log on (as --log does, also echoed to stderr) so that errors can be read.
    bool keepLog = false;
    // The device's language for the next start (the system's when empty).
    std::optional<Engine::SystemLanguage> language;
    // The local ad network's script for the next start.
    Services::AdNetworkScript adNetwork;
    // Off: the test presses the world chooser's buttons and plays the tutorial itself.
    bool autoplay = true;
    // The cloud storage's folder for the next start (the data folder's default when empty).
    std::filesystem::path cloudDir;

    void Start()
    {
        LaunchOptions options;
        options.dataDir = folder.path();
        options.agreePrivacy = true;
        options.log = keepLog;
        options.language = language;
        options.adNetwork = adNetwork;
        options.autoplay = autoplay;
        options.cloudDir = cloudDir;
        if (!remoteValues.empty())
        {
            nlohmann::json values = nlohmann::json::object();
            for (const auto& [key, text] : remoteValues)
                values[key] = text;
            options.remoteConfigFile = folder.path() / "remote.json";
            std::ofstream(options.remoteConfigFile) << values.dump();
        }
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
        errors_ = game->runtime().logger().messageReceived().Add(
            [this](const std::string& condition, const std::string&, Engine::LogType type)
            {
                if (type == Engine::LogType::Error)
                    errors.push_back(condition);
                else if (type == Engine::LogType::Warning)
                    warnings.push_back(condition);
            });
    }

    // Quits the running game and lets it write its files.
    void Stop()
    {
        if (!game)
            return;
        game->runtime().application().Quit();
        game->Run();
        errors_ = {};
        game.reset();
    }

    void Step(int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame)
            game->runtime().Step(FrameDelta);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / FrameDelta + 0.5)); }

    // Steps until the named scene is the active one and its container is built.
    bool StepUntilScene(const std::string& name, int maxFrames = 600)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (game->runtime().scenes().activeScene().name() == name && SceneContainer() != nullptr)
                return true;
            Step();
        }
        return false;
    }

    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
                return true;
            Step();
        }
        return condition();
    }

    Di::Container* SceneContainer() const
    {
        auto* context = game->runtime().scenes().activeScene().FindComponent<Di::SceneContext>(true);
        return context != nullptr ? context->container() : nullptr;
    }

    // The save files of the folder, read and rewritten as records (the game is not running).
    std::filesystem::path SaveFolder() const { return folder.path() / "files"; }
    template <class Record>
    Record ReadSave(const std::string& name) const
    {
        std::ifstream in(SaveFolder() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto read = Json::Read<Record>(text.str());
        if (!read.value)
            throw std::runtime_error(name + ": " + read.error);
        return std::move(*read.value);
    }
    template <class Record>
    void WriteSave(const std::string& name, const Record& record) const
    {
        std::filesystem::create_directories(SaveFolder());
        std::ofstream(SaveFolder() / name, std::ios::binary | std::ios::trunc) << Json::Write(record);
    }
    // Before a first start: the day world's record past the first-run tutorial, so that a fresh
    // run not about the tutorial plays with the spawner running from its first frame.
    void WriteFinishedTutorialSave() const { WriteSave("data.json", Kestrix::Testing::FinishedTutorialSave()); }

    // A first run reaches the world and stops; its saved records are then past the first-run
    // tutorial, with the test's own values set by `edit`.
    using SaveEdit = std::function<void(Kestrix::SaveData::PlayerData&, Kestrix::SaveData::PlayerSettings&)>;
    void SaveWorldPastTutorial(const SaveEdit& edit)
    {
        Start();
        ASSERT_TRUE(StepUntilScene("Main"));
        Step(10);
        Stop();
        SavePastTutorial(edit);
    }
    // The saved records past the first-run tutorial, with the test's own values (the game is not
    // running). A world played that far has been stamped by its heart payments; a first run that
    // stopped before its first payment left the smallest date, so the world is stamped now.
    void SavePastTutorial(const SaveEdit& edit) const
    {
        auto data = ReadSave<Kestrix::SaveData::PlayerData>("data.json");
        auto settings = ReadSave<Kestrix::SaveData::PlayerSettings>("settings.json");
        data.TutorialProgress = 6;
        data.TutorialActive = false;
        if (data.LastExitTime == Engine::DateTime::MinValue())
            data.LastExitTime = Engine::DateTime::Now();
        edit(data, settings);
        WriteSave("data.json", data);
        WriteSave("settings.json", settings);
    }
    // The world's badges were earned before, so no badge celebration covers the board.
    static void EarnWorldBadges(Kestrix::SaveData::PlayerSettings& settings, Game::WorldId world)
    {
        settings.WorldBadges = {{world, Badge::WorldBadgeType::XPLevel, Badge::BadgeTier::Tier5},
                                {world, Badge::WorldBadgeType::CrittersDiscovered, Badge::BadgeTier::Tier5}};
    }

    // Starts on the saved world, with the log kept, and steps until the remote values are ready.
    bool EnterWorld(int sceneFrames = 600)
    {
        keepLog = true;
        Start();
        if (!StepUntilScene("Main", sceneFrames))
            return false;
        auto& remote = World().Resolve<Kestrix::Util::IServerSettings>();
        return StepUntil([&] { return remote.IsReady(); }, 1200);
    }

    // The running world scene.
    Di::Container& World() const { return *SceneContainer(); }
    Kestrix::SaveData::ISaveManager& Saves() const { return World().Resolve<Kestrix::SaveData::ISaveManager>(); }
    Engine::Scene& Scene() const { return game->runtime().scenes().activeScene(); }
    // The object at the path while it is shown, or null.
    Engine::GameObject* Active(const std::string& path) const
    {
        Engine::GameObject* object = Scene().Find(path);
        return object != nullptr && object->activeInHierarchy() ? object : nullptr;
    }
    // A tap on the object through the pointer layer, a frame for the press and one for the lift.
    void Tap(const Engine::GameObject& object)
    {
        const auto point = game->events().ScreenPointOf(object);
        ASSERT_TRUE(point) << object.name() << " is not on the screen";
        game->events().PointerDown(0, *point);
        Step();
        game->events().PointerUp(0, *point);
        Step();
    }
    void Tap(const Engine::GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        Tap(*object);
    }

    static constexpr double FrameDelta = 1.0 / 60.0;
    Engine::Testing::TempFolder folder;
    std::unique_ptr<GameHost> game;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    Engine::ScopedConnection errors_;
};

} // namespace Zoravel::App::Testing
