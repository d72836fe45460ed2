#pragma once

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace Engine
{

// Where the game's screen sits in an output (the window's drawable pixels, or a render target):
// scaled to fit whole, keeping its aspect, centred, with bars on the two other sides. Game
// screen points count from the lower-left corner; output pixels from the top-left.
class Letterbox
{
public:
    Letterbox() = default;
    Letterbox(int gameWidth, int gameHeight, int outputWidth, int outputHeight);

    float scale() const { return scale_; }
    // The game's area in output pixels (x, y of its top-left corner).
    Rect viewport() const { return viewport_; }
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }

    Vector2 ToOutput(Vector2 screen) const;
    Vector2 ToScreen(Vector2 output) const;
    // A game screen rectangle in output pixels (from its top-left corner).
    Rect ToOutput(const Rect& screen) const;
    bool Contains(Vector2 output) const { return viewport_.Contains(output); }
    // The nearest point of the game's screen, in screen points.
    Vector2 ClampToScreen(Vector2 screen) const;

private:
    int gameWidth_ = 1;
    int gameHeight_ = 1;
    int outputWidth_ = 1;
    int outputHeight_ = 1;
    float scale_ = 1.0f;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine
