/*
 * Computes one scale and a centred viewport in the constructor, which the conversions then reuse.
 * Both directions flip y, as screen points count upwards and output pixels downwards, and ToScreen
 * undoes ToOutput.
 */
#include "platform/window/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

// Sizes below 1 are raised to 1, which keeps the scale above zero and every division defined.
Letterbox::Letterbox(int gameWidth, int gameHeight, int outputWidth, int outputHeight)
    : gameWidth_(std::max(1, gameWidth)), gameHeight_(std::max(1, gameHeight)),
      outputWidth_(std::max(1, outputWidth)), outputHeight_(std::max(1, outputHeight))
{
    // The smaller ratio fits both sides: 100 x 50 in 400 x 300 gives min(4, 6) = 4 and a viewport
    // of 400 x 200 at (0, 50).
    scale_ = std::min(static_cast<float>(outputWidth_) / static_cast<float>(gameWidth_),
                      static_cast<float>(outputHeight_) / static_cast<float>(gameHeight_));
    // Whole pixels for the bars, so the game's edges stay sharp.
    const float width = std::round(static_cast<float>(gameWidth_) * scale_);
    const float height = std::round(static_cast<float>(gameHeight_) * scale_);
    viewport_ = {std::floor((static_cast<float>(outputWidth_) - width) / 2.0f),
                 std::floor((static_cast<float>(outputHeight_) - height) / 2.0f), width, height};
}

Vector2 Letterbox::ToOutput(Vector2 screen) const
{
    return {viewport_.x + screen.x * scale_,
            viewport_.y + (static_cast<float>(gameHeight_) - screen.y) * scale_};
}

Vector2 Letterbox::ToScreen(Vector2 output) const
{
    return {(output.x - viewport_.x) / scale_,
            static_cast<float>(gameHeight_) - (output.y - viewport_.y) / scale_};
}

Rect Letterbox::ToOutput(const Rect& screen) const
{
    // The top edge is yMax in screen points and becomes the smallest y in the output.
    const Vector2 topLeft = ToOutput({screen.xMin(), screen.yMax()});
    return {topLeft.x, topLeft.y, screen.width * scale_, screen.height * scale_};
}

Vector2 Letterbox::ClampToScreen(Vector2 screen) const
{
    return {std::clamp(screen.x, 0.0f, static_cast<float>(gameWidth_)),
            std::clamp(screen.y, 0.0f, static_cast<float>(gameHeight_))};
}

} // namespace Engine
