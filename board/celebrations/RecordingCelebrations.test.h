#pragma once

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "platform/engine/GameObject.h"

#include <string>
#include <vector>

namespace Zoravel::Commands::Tests
{

// The reward celebrations asked for, in order, with the icon by its sprite id.
class RecordingCelebrations final : public IShowFancyUnlockCommand
{
public:
    struct Request
    {
        std::string title;
        std::string description;
        std::string icon;
        int priority = 1;
        bool autoDismiss = false;
    };

    void Invoke(const std::string& title, const std::string& description, Engine::SpritePtr icon,
                int priority, bool autoDismiss) override
    {
        shown_.push_back({title, description, icon ? icon->id() : std::string(), priority, autoDismiss});
    }

    // A scene subject is recorded by its object's name.
    void Invoke(const std::string& title, const std::string& description, Engine::GameObject& subject,
                int priority, bool autoDismiss) override
    {
        shown_.push_back({title, description, subject.name(), priority, autoDismiss});
    }

    const std::vector<Request>& shown() const { return shown_; }

private:
    std::vector<Request> shown_;
};

} // namespace Zoravel::Commands::Tests
