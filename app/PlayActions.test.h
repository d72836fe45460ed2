#pragma once

#include "app/HeadlessGame.test.h"
#include "board/celebrations/FancyUnlockView.h"
#include "board/grid/AnimalTile.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/render/PlayableDirector.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/runtime/WallClock.h"
#include "platform/testing/ScopedWallClock.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zoravel::App::Testing
{

// A player's hands on the headless game: frames with the wall clock moving on by as much (the
// save throttle and the offer windows count its seconds), taps and drags through the event system,
// and what the game sent to analytics and its log.
class Player
{
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    explicit Player(HeadlessGame& game) : game_(game) {}

    void Frame(int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            clock_.Advance(Engine::TimeSpan::FromSeconds(HeadlessGame::FrameDelta));
            game_.Step();
        }
    }
    void Seconds(double seconds) { Frame(static_cast<int>(seconds / HeadlessGame::FrameDelta + 0.5)); }
    // Time that passes while the game is stopped, before its next start.
    void Away(double seconds) { clock_.Advance(Engine::TimeSpan::FromSeconds(seconds)); }
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 1200)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }

    Engine::Scene& Scene() const { return game_.Scene(); }
    Engine::GameObject* Active(const std::string& path) const { return game_.Active(path); }

    void TapPoint(Engine::Vector2 point)
    {
        game_.game->events().PointerDown(0, point);
        Frame();
        game_.game->events().PointerUp(0, point);
        Frame();
    }
    // Whether a tap on the object reaches it first, rather than something in front of it.
    bool TapReaches(const Engine::GameObject& object) const
    {
        const auto point = game_.game->events().ScreenPointOf(object);
        if (!point)
            return false;
        const auto hit = game_.game->events().RaycastTopmost(*point);
        return hit && hit->object.Get() == &object;
    }
    void Tap(const Engine::GameObject& object)
    {
        const auto point = game_.game->events().ScreenPointOf(object);
        ASSERT_TRUE(point) << object.name() << " is not on the screen";
        TapPoint(*point);
    }
    void Tap(const std::string& path)
    {
        Engine::GameObject* object = Active(path);
        ASSERT_NE(object, nullptr) << path << " is not shown";
        Tap(*object);
    }
    // A tap in the middle of the screen, where a celebration takes it.
    void TapScreen()
    {
        const Engine::Device& device = game_.game->runtime().device();
        TapPoint({device.screenWidth() * 0.5f, device.screenHeight() * 0.5f});
    }

    // A finger drags one animal onto the other, a frame per step.
    void DragOnto(const Game::AnimalTile& from, const Game::AnimalTile& to)
    {
        Engine::EventSystem& events = game_.game->events();
        const auto start = events.ScreenPointOf(from.gameObject());
        const auto end = events.ScreenPointOf(to.gameObject());
        ASSERT_TRUE(start && end) << "both animals are on the screen";
        events.PointerDown(0, *start);
        Frame();
        for (int i = 1; i <= 12; ++i)
        {
            events.PointerMove(0, *start + (*end - *start) * (static_cast<float>(i) / 12.0f));
            Frame();
        }
        events.PointerUp(0, *end);
        Frame();
    }

    std::vector<Game::AnimalTile*> Tiles() const { return Scene().FindComponents<Game::AnimalTile>(); }
    Game::AnimalTile* TileIn(int slot) const
    {
        for (Game::AnimalTile* tile : Tiles())
            if (tile->CurrentSlotIndex == slot && !tile->gameObject().IsMarkedForDestroy())
                return tile;
        return nullptr;
    }
    // Two hatched animals of one level standing in their slots, or none.
    std::optional<std::pair<Game::AnimalTile*, Game::AnimalTile*>> Pair() const
    {
        std::map<int, Game::AnimalTile*> byLevel;
        for (Game::AnimalTile* tile : Tiles())
            if (tile->IsHatched() && !tile->IsRevealPending() && tile->CurrentSlotIndex >= 0 &&
                !tile->gameObject().IsMarkedForDestroy())
            {
                if (auto found = byLevel.find(tile->Type()); found != byLevel.end())
                    return std::make_pair(found->second, tile);
                byLevel[tile->Type()] = tile;
            }
        return std::nullopt;
    }

    // The celebration overlay on screen, or null.
    Game::FancyUnlockView* Celebration() const
    {
        Engine::GameObject* canvas = Scene().Find("CameraCanvas");
        if (canvas == nullptr)
            return nullptr;
        for (Game::FancyUnlockView* view : canvas->GetComponentsInChildren<Game::FancyUnlockView>(false))
            if (!view->gameObject().IsMarkedForDestroy())
                return view;
        return nullptr;
    }
    // The shown overlay's playing timeline (its object's name is the kind's), or null.
    static Engine::PlayableDirector* Timeline(Game::FancyUnlockView& view)
    {
        for (Engine::PlayableDirector* director :
             {view.critterTimeline.Get(), view.levelUpWithUnlockTimeline.Get(), view.levelUpNoUnlockTimeline.Get(),
              view.buyItemTimeline.Get(), view.biomeUnlockTimeline.Get(), view.shareTimeline.Get()})
            if (director != nullptr && director->gameObject().activeSelf())
                return director;
        return nullptr;
    }
    // Waits for a celebration whose timeline has reached the time.
    Engine::PlayableDirector* CelebrationAt(double seconds, int maxFrames = 600)
    {
        Engine::PlayableDirector* timeline = nullptr;
        FramesUntil(
            [&]
            {
                Game::FancyUnlockView* view = Celebration();
                timeline = view != nullptr ? Timeline(*view) : nullptr;
                return timeline != nullptr && timeline->time() >= seconds;
            },
            maxFrames);
        return timeline;
    }

    // The game's analytics events of one name, with their parameters in the order sent.
    std::vector<Parameters> Events(const std::string& name) const
    {
        std::vector<Parameters> events;
        std::ifstream in(game_.folder.path() / "services" / "analytics" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
        {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object() || json.value("event", "") != name)
                continue;
            Parameters parameters;
            for (const auto& pair : json["parameters"])
                parameters.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
            events.push_back(std::move(parameters));
        }
        return events;
    }
    static std::string Value(const Parameters& parameters, const std::string& name)
    {
        for (const auto& [key, value] : parameters)
            if (key == name)
                return value;
        return "(none)";
    }

private:
    HeadlessGame& game_;
    Engine::Testing::ScopedWallClock clock_{Engine::WallClock::UtcNow()};
};

// Every line of the game's log from now on.
class LogLines
{
public:
    explicit LogLines(HeadlessGame& game)
        : connection_(game.game->runtime().logger().messageReceived().Add(
              [this](const std::string& condition, const std::string&, Engine::LogType)
              { lines.push_back(condition); }))
    {
    }
    int Count(const std::string& text) const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line)
                                              { return line.find(text) != std::string::npos; }));
    }
    std::vector<std::string> lines;

private:
    Engine::ScopedConnection connection_;
};

} // namespace Zoravel::App::Testing
