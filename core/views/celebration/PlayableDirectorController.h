#pragma once

#include "platform/engine/Behaviour.h"

#include <any>
#include <map>
#include <string>

namespace Engine
{
class PlayableDirector;
}

namespace Kestrix::Views
{

class IFancyUnlockView;

// The base of the controllers that sit beside a celebration's timeline and receive named
// parameters (keys are the parameter names).
class PlayableDirectorController : public Engine::Behaviour
{
public:
    using Parameters = std::map<std::string, std::any>;

    virtual void Show() {}
    virtual void Hide() {}
    // Called when the celebration shows, before its first frame is set.
    virtual void PrepareToPlay(Engine::PlayableDirector& director, IFancyUnlockView& view) = 0;

    void SetParams(Parameters parameters) { parameters_ = std::move(parameters); }
    // The stored value, or null when absent.
    const std::any* GetParam(const std::string& key) const;
    // The stored value as that type; false, 0, 0 and the empty text when absent. A value of
    // another type is an error of the caller (std::bad_any_cast).
    bool GetBoolParam(const std::string& key) const;
    int GetIntParam(const std::string& key) const;
    float GetFloatParam(const std::string& key) const;
    // A text as it is; numbers and flags as their invariant text.
    std::string GetStringParam(const std::string& key) const;

protected:
    PlayableDirectorController() = default;

private:
    Parameters parameters_;
};

} // namespace Kestrix::Views
