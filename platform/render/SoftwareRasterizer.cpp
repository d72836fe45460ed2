/*
 * Paints a draw list into a RenderTexture on the CPU. Render clears the target and passes the
 * items in list order to Fill, which walks the pixels of each item's bounding box and skips those
 * outside the quad, the mask, the filled share or the particle's circle. For the rest, Source
 * supplies a colour, the item's tint multiplies it and Blend lays it over what is already there.
 * No depth is kept, so the list must arrive sorted back to front. Positions are in target pixels,
 * with row 0 at the bottom.
 */
#include "platform/render/SoftwareRasterizer.h"

#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Engine::SoftwareRasterizer
{
namespace
{

// Weighs the new colour by its alpha and the old one by the remainder: half-transparent red over
// black gives 255 * 0.5 = 127.5, rounded to 128. Alpha adds up the same way, so an opaque pixel
// stays at 255.
Color32 Blend(Color32 under, Color over)
{
    const float a = std::clamp(over.a, 0.0f, 1.0f);
    const auto mix = [a](std::uint8_t below, float above)
    {
        const float value =
            std::clamp(above, 0.0f, 1.0f) * 255.0f * a + static_cast<float>(below) * (1.0f - a);
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
    };
    const float alpha = a * 255.0f + static_cast<float>(under.a) * (1.0f - a);
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b),
            static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 255.0f)))};
}

// Position of a point inside the quad as (u, v) in [0, 1], for axis-aligned or rotated quads.
Vector2 QuadCoordinates(const std::array<Vector2, 4>& c, Vector2 p)
{
    const Vector2 origin = c[0];
    const Vector2 up = c[1] - origin;
    const Vector2 right = c[3] - origin;
    const Vector2 d = p - origin;
    // Solves d = u * right + v * up for u and v, with this cross product of the two edges as the
    // divisor.
    const float det = right.x * up.y - right.y * up.x;
    // Zero means the quad has collapsed to a line or a point, where the division below has no
    // answer.
    if (det == 0.0f)
        return {0.0f, 0.0f};
    // With right (10, 0), up (0, 20) and d (5, 5), det is 200, so u = 100 / 200 = 0.5 and v = 50 /
    // 200 = 0.25.
    return {(d.x * up.y - d.y * up.x) / det, (right.x * d.y - right.y * d.x) / det};
}

bool InsideFill(const DrawItem& item, Vector2 uv)
{
    if (item.fillAmount >= 1.0f)
        return true;
    switch (item.fillMethod)
    {
    case 0: // horizontal, from the left (origin 0) or the right
        // An amount of 0.25 keeps u up to 0.25 from the left, or u from 0.75 on from the right.
        return item.fillOrigin == 0 ? uv.x <= item.fillAmount : uv.x >= 1.0f - item.fillAmount;
    case 1: // vertical, from the bottom (origin 0) or the top
        return item.fillOrigin == 0 ? uv.y <= item.fillAmount : uv.y >= 1.0f - item.fillAmount;
    default:
    {
        // Radial fills: clockwise from the top, as the game's progress rings use them.
        const float angle = std::atan2(uv.x - 0.5f, uv.y - 0.5f);
        // Passing x before y to atan2 puts zero at the top and makes angles grow clockwise. The
        // left half comes out negative and gets a full turn added: straight left is -90 degrees,
        // then 270, which is 0.75 of a turn.
        const float turn = (angle < 0.0f ? angle + 2.0f * std::numbers::pi_v<float> : angle) /
                           (2.0f * std::numbers::pi_v<float>);
        return turn <= item.fillAmount;
    }
    }
}

// What an item shows under its tint at a point: a flat colour, or a texture's pixel.
class Source
{
public:
    // At most one of the two casts succeeds, and with neither the colour stays white so that the
    // item's tint shows unchanged. The pointers are borrowed from the item, which must outlive
    // this object.
    explicit Source(const DrawItem& item)
    {
        if (item.kind == DrawKind::Sprite && item.sprite)
            flat_ = Color(SpriteColor(*item.sprite));
        else if (item.kind == DrawKind::Texture && item.texture)
        {
            picture_ = dynamic_cast<const Texture2D*>(item.texture.get());
            target_ = dynamic_cast<const RenderTexture*>(item.texture.get());
        }
    }

    Color At(Vector2 uv) const
    {
        const Texture* texture = picture_ != nullptr ? static_cast<const Texture*>(picture_) : target_;
        if (texture == nullptr)
            return flat_;
        const int w = texture->width();
        const int h = texture->height();
        // Takes the nearest pixel without smoothing. The clamp is for the far edge: u = 1 on a
        // texture 4 wide gives 4, one past the last column, and becomes 3.
        const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(w)), 0, w - 1);
        const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(h)), 0, h - 1);
        return Color(picture_ != nullptr ? picture_->GetPixel32(x, y) : target_->GetPixel32(x, y));
    }

private:
    Color flat_ = Color::white();
    const Texture2D* picture_ = nullptr;
    const RenderTexture* target_ = nullptr;
};

void Fill(const DrawItem& item, RenderTexture& target)
{
    if (item.kind == DrawKind::Text)
        return;
    float minX = item.corners[0].x, maxX = minX, minY = item.corners[0].y, maxY = minY;
    for (const Vector2& c : item.corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // An ordinary mask can shrink the box up front, and a mask that misses the quad leaves nothing
    // to loop over. A mask that shows what lies outside it cannot be cut from a box, so it is
    // tested per pixel below.
    if (item.clip && !item.outsideClip)
    {
        minX = std::max(minX, item.clip->xMin());
        maxX = std::min(maxX, item.clip->xMax());
        minY = std::max(minY, item.clip->yMin());
        maxY = std::min(maxY, item.clip->yMax());
    }
    // Rounds outward and treats the upper ends as exclusive, so 37.5 to 62.5 visits columns 37 to
    // 62. The limits to the target's size keep the pixel index below in range.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(target.width(), static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(target.height(), static_cast<int>(std::ceil(maxY)));
    auto& pixels = target.pixels();
    const Source source(item);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (!QuadContains(item.corners, centre))
                continue;
            if (item.clip && item.outsideClip && item.clip->Contains(centre))
                continue;
            const Vector2 uv = QuadCoordinates(item.corners, centre);
            if (!InsideFill(item, uv))
                continue;
            // The circle is measured in quad coordinates, so it touches all four sides, and a quad
            // that isn't square gives an ellipse.
            if (item.kind == DrawKind::Particle && (uv - Vector2{0.5f, 0.5f}).magnitude() > 0.5f)
                continue;
            Color32& pixel = pixels[static_cast<std::size_t>(y) * target.width() + x];
            pixel = Blend(pixel, source.At(uv) * item.color);
        }
    }
}

} // namespace

// std::hash promises equal results only within one run of the program, so compare against this
// function rather than a stored colour.
Color32 SpriteColor(const Sprite& sprite)
{
    // A light, saturated colour per id, so neighbouring sprites tell apart in a screenshot.
    const std::size_t hash = std::hash<std::string>{}(sprite.id());
    // The mask lets through at most 0x9F = 159, so a channel lies between 96 and 255 and fits the
    // byte.
    const auto channel = [hash](int shift)
    { return static_cast<std::uint8_t>(96 + ((hash >> shift) & 0x9F)); };
    return {channel(0), channel(8), channel(16), 255};
}

void Render(const std::vector<DrawItem>& items, Color background, RenderTexture& target)
{
    // Overwrites rather than blends, so the previous picture is gone and a transparent background
    // stays transparent.
    std::fill(target.pixels().begin(), target.pixels().end(), Color32(background));
    for (const DrawItem& item : items)
        Fill(item, target);
}

} // namespace Engine::SoftwareRasterizer
