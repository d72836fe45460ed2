#pragma once

namespace Zoravel::Game
{

// The sorting layers of the board's pieces.
struct LayerNames
{
    static constexpr const char* Animals = "Animals";
    static constexpr const char* Foreground = "Foreground"; // a tile being dragged
    static constexpr const char* Background = "Background";
};

} // namespace Zoravel::Game
