#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// The states of an animator and how it moves between them: by a trigger (from one state, or
// from any), or on its own when a state that does not loop has played out.
struct AnimatorController
{
    struct State
    {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        // Entered when a state that does not loop ends; empty: it holds its last frame.
        std::string next;
    };

    struct Transition
    {
        // Empty: from any state.
        std::string from;
        std::string trigger;
        std::string to;
    };

    std::vector<State> states;
    std::vector<Transition> transitions;
    // The first state when empty.
    std::string defaultState;

    const State* Find(std::string_view name) const
    {
        for (const State& state : states)
            if (state.name == name)
                return &state;
        return nullptr;
    }
};

} // namespace Engine
