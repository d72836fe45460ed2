#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/window/Shape.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// How the window draws a sprite from its id: shapes over the sprite's rectangle (in its unit
// square), back to front, and an optional short label. The first layer is the body; it gets a
// darker rim. The game's ids name what they are ("day_animal_07", "sea_bundle",
// "night_gift_upgraded_1", "platform_leaves"): each world has its own silhouette and colours,
// an animal shows its level, and bundles, gifts, special deliveries and new-animal wrappers each
// look different (also without their world in front, as the tile template names them). Other
// ids get a shape and colour of their own, or an icon for a few common
// words (heart, gem, star, coin, lock, close, settings, sound, ...).
struct SpriteArt
{
    struct Layer
    {
        Shape shape = Shape::RoundedRectangle;
        // Where the shape lies in the sprite's unit square.
        Rect area{0.0f, 0.0f, 1.0f, 1.0f};
        Color color = Color::white();
    };

    std::vector<Layer> layers;
    Color rim = Color::black();
    std::string label;
    Color labelColor = Color::white();
    // Where the label is centred, in the unit square, and its height as a share of the sprite's.
    Rect labelArea{0.0f, 0.0f, 1.0f, 1.0f};
    float labelHeight = 0.45f;

    static SpriteArt For(std::string_view id);
};

} // namespace Engine
