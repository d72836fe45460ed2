#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextAnchor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine
{

class Texture;

enum class DrawKind
{
    // A filled rectangle in its colour (an image without a sprite).
    Rectangle,
    // A sprite, drawn by the front end from its id.
    Sprite,
    Text,
    Texture,
    // One particle of a playing effect: a round dot filling its quad.
    Particle,
};

// One thing to draw, in screen pixels of the target, in the order it is drawn (back to front).
// Front ends draw these; the software rasteriser fills their rectangles.
struct DrawItem
{
    DrawKind kind = DrawKind::Rectangle;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> corners{};
    // The tint with every canvas group's alpha applied.
    Color color = Color::white();
    SpritePtr sprite;
    std::shared_ptr<const Texture> texture;
    std::string text;
    float fontSize = 0.0f;
    UI::TextAnchor alignment = UI::TextAnchor::UpperLeft;
    // Filled images: the shown share (1 unless the image is filled) and its direction.
    float fillAmount = 1.0f;
    int fillMethod = 0;
    int fillOrigin = 0;
    bool preserveAspect = false;
    // Sliced images: a panel whose border keeps its width however the rectangle stretches.
    bool sliced = false;
    // Target pixels per canvas unit (1 for sprites): texts and labels size by it.
    float pixelsPerUnit = 1.0f;
    // The masks above it, as one screen rectangle; inverse graphics draw outside it only.
    std::optional<Rect> clip;
    bool outsideClip = false;
    std::int64_t sourceId = 0;
};

} // namespace Engine
