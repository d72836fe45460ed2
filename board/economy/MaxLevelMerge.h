#pragma once

namespace Zoravel::Game
{

// The signals of a merge of two top-level animals: the rewards of that merge answer Award, its
// presentation Display.
struct MaxLevelMerge
{
    struct Award
    {
    };
    struct Display
    {
    };
};

} // namespace Zoravel::Game
