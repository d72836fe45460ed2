/*
 * Draws the game's cameras with an SDL renderer, into the letterboxed window or into a scratch
 * target that is read back to a RenderTexture. DrawItems takes the items in order, sets clip_ for
 * each and calls the method for its kind. Shapes become triangles that Submit gathers and Flush
 * sends, while upright pictures are copied directly by CopyUpright, which flushes first to keep
 * the painting order. Sprites, panels and particles are drawn once into cached textures by
 * Picture, which can run in the middle of DrawItems and so saves and restores the shared
 * letterbox_ and clip_. EndFrame has to run once a frame, as cache ages and Steady count in
 * frame_.
 */
#include "platform/window/WindowRenderer.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextAnchor.h"
#include "platform/render/Texture2D.h"
#include "platform/window/QuadMesher.h"
#include "platform/window/Shape.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Engine
{
namespace
{

// Uploaded textures and render targets not used for this many frames are released.
constexpr std::int64_t KeepFrames = 120;

std::uint8_t Channel(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color color)
{
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// Alpha is left alone, so a darkened rim is as opaque as its body.
Color Scaled(Color color, float factor)
{
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// A rectangle in whole output pixels; empty when the two do not meet.
std::array<int, 4> Meet(const Rect& a, const Rect& b)
{
    // Low edges round down and high edges up, so partly covered pixels stay inside: 10.4 to 20.2
    // becomes x 10 with width 11.
    const int x0 = static_cast<int>(std::floor(std::max(a.xMin(), b.xMin())));
    const int y0 = static_cast<int>(std::floor(std::max(a.yMin(), b.yMin())));
    const int x1 = static_cast<int>(std::ceil(std::min(a.xMax(), b.xMax())));
    const int y1 = static_cast<int>(std::ceil(std::min(a.yMax(), b.yMax())));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::vector<Camera*> ScreenCameras(const SceneManager& scenes)
{
    std::vector<Camera*> cameras;
    for (const Scene* scene : {&scenes.activeScene(), &scenes.dontDestroyOnLoadScene()})
        for (Camera* camera : scene->FindComponents<Camera>())
            if (camera->isActiveAndEnabled() && !camera->targetTexture())
                cameras.push_back(camera);
    // Stable, so cameras of equal depth keep the order they were found in, the active scene's
    // before those of the persistent scene.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

} // namespace

WindowRenderer::WindowRenderer(Runtime& runtime, SDL_Renderer& renderer,
                               std::optional<std::filesystem::path> font)
    : runtime_(runtime), renderer_(renderer), text_(renderer, std::move(font))
{
}

// The maps hold plain pointers, so the textures are freed by hand. SDL destroys a renderer's
// textures along with it, so this object has to go before the renderer does.
WindowRenderer::~WindowRenderer()
{
    for (auto& [texture, upload] : uploads_)
        SDL_DestroyTexture(upload.texture);
    for (auto& [key, picture] : sprites_)
        SDL_DestroyTexture(picture.texture);
    for (auto& [key, picture] : panels_)
        SDL_DestroyTexture(picture.texture);
    for (auto& [size, target] : targets_)
        SDL_DestroyTexture(target);
}

// Art is built at the first request for an id and reused from then on.
const SpriteArt& WindowRenderer::ArtFor(const std::string& id)
{
    auto found = art_.find(id);
    if (found == art_.end())
        found = art_.emplace(id, SpriteArt::For(id)).first;
    return found->second;
}

void WindowRenderer::DrawScreen(const Letterbox& letterbox)
{
    // A clip left from earlier drawing would cut the background rectangle filled below.
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);

    const std::vector<Camera*> cameras = ScreenCameras(runtime_.scenes());
    // The lowest camera gives the background and the others draw over it, so their background
    // colours are not used here. Alpha is forced to 1 to keep the window opaque.
    const Color background = cameras.empty() ? Color::black() : cameras.front()->backgroundColor();
    const SDL_Color fill = ToSdl(background.WithAlpha(1.0f));
    const Rect area = letterbox.viewport();
    const SDL_Rect viewport{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                            static_cast<int>(area.height)};
    // Bars only where the game leaves room for them: a software renderer pays for every pixel.
    if (viewport.x > 0 || viewport.y > 0 || viewport.w < letterbox.outputWidth() ||
        viewport.h < letterbox.outputHeight())
    {
        SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
        SDL_RenderClear(&renderer_);
        SDL_SetRenderDrawColor(&renderer_, fill.r, fill.g, fill.b, 255);
        SDL_RenderFillRect(&renderer_, &viewport);
    }
    else
    {
        SDL_SetRenderDrawColor(&renderer_, fill.r, fill.g, fill.b, 255);
        SDL_RenderClear(&renderer_);
    }

    // The last argument is true in exactly one pass of a screen: this one without cameras, or
    // otherwise that of the topmost camera.
    if (cameras.empty())
        DrawItems(CollectDrawables(runtime_, nullptr, true), letterbox);
    for (std::size_t i = 0; i < cameras.size(); ++i)
        DrawItems(CollectDrawables(runtime_, cameras[i], i + 1 == cameras.size()), letterbox);
}

// Gives the output rectangles an item may be drawn in: one for no mask or an inside mask, up to
// four for the area around a mask. Empty rectangles are not added, and none at all means the item
// is hidden.
WindowRenderer::ClipState WindowRenderer::ClipFor(const DrawItem& item, const Letterbox& letterbox) const
{
    ClipState state;
    const Rect viewport = letterbox.viewport();
    const auto add = [&state](const std::array<int, 4>& rect)
    {
        if (rect[2] > 0 && rect[3] > 0)
            state.rects[static_cast<std::size_t>(state.count++)] = rect;
    };
    if (!item.clip)
        add(Meet(viewport, viewport));
    else
    {
        const Rect mask = letterbox.ToOutput(*item.clip);
        if (!item.outsideClip)
            add(Meet(viewport, mask));
        else
        {
            // Everything of the viewport but the mask: the bands above, below, left and right.
            const float top = std::clamp(mask.yMin(), viewport.yMin(), viewport.yMax());
            const float bottom = std::clamp(mask.yMax(), viewport.yMin(), viewport.yMax());
            const float left = std::clamp(mask.xMin(), viewport.xMin(), viewport.xMax());
            const float right = std::clamp(mask.xMax(), viewport.xMin(), viewport.xMax());
            // For a 100 x 100 viewport and a mask from (20, 30) to (60, 70), the bands are 100 x
            // 30 above, 100 x 30 below, 20 x 40 left and 40 x 40 right. The edges were clamped
            // first, so with a mask wholly above the viewport top and bottom meet at its upper
            // edge, and the band below is the whole viewport.
            add(Meet(viewport, {viewport.x, viewport.y, viewport.width, top - viewport.y}));
            add(Meet(viewport, {viewport.x, bottom, viewport.width, viewport.yMax() - bottom}));
            add(Meet(viewport, {viewport.x, top, left - viewport.x, bottom - top}));
            add(Meet(viewport, {right, top, viewport.xMax() - right, bottom - top}));
        }
    }
    state.hidden = state.count == 0;
    return state;
}

void WindowRenderer::DrawItems(const std::vector<DrawItem>& items, const Letterbox& letterbox)
{
    // Borrowed from the caller for this pass only; Flush and CopyUpright need it to map positions
    // to output pixels.
    letterbox_ = &letterbox;
    for (const DrawItem& item : items)
    {
        if (item.color.a <= 0.0f)
            continue;
        // Set before any drawing, because Submit and CopyUpright read the clip from here and not
        // from the item.
        clip_ = ClipFor(item, letterbox);
        if (clip_.hidden)
            continue;
        switch (item.kind)
        {
        case DrawKind::Rectangle:
        {
            Mesh mesh;
            QuadMesher(item).Add(mesh, ShapeOutline(Shape::Rectangle), {0.0f, 0.0f, 1.0f, 1.0f}, item.color);
            Submit(mesh, nullptr);
            break;
        }
        case DrawKind::Sprite:
            // A sprite with a texture of its own shows that; without one, a sliced sprite becomes
            // a panel and any other is drawn from the art for its id.
            if (item.sprite && item.sprite->texture())
            {
                const Rect rect = item.sprite->rect();
                DrawTexture(item, *item.sprite->texture(), rect);
            }
            else if (item.sprite && item.sliced)
                DrawPanel(item);
            else if (item.sprite)
                DrawSprite(item, letterbox);
            break;
        case DrawKind::Text:
            // Font size times pixelsPerUnit is the text height in the item's own units; DrawText
            // turns it into output pixels.
            DrawText(item.text, item.corners, {0.0f, 0.0f, 1.0f, 1.0f}, item.fontSize * item.pixelsPerUnit,
                     static_cast<int>(item.alignment), true, item.color, letterbox);
            break;
        case DrawKind::Texture:
            if (item.texture)
                DrawTexture(item, *item.texture,
                            {0.0f, 0.0f, static_cast<float>(item.texture->width()),
                             static_cast<float>(item.texture->height())});
            break;
        case DrawKind::Particle:
            DrawParticle(item, letterbox);
            break;
        }
    }
    // Must come before letterbox_ is cleared, since Flush throws away triangles it cannot map.
    Flush();
    letterbox_ = nullptr;
}

void WindowRenderer::DrawSprite(const DrawItem& item, const Letterbox& letterbox)
{
    const SpriteArt& art = ArtFor(item.sprite->id());
    const QuadMesher mesher(item);
    const Vector2 size = mesher.size();
    // Sizes are divisors further down, so a rectangle without area stops here.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    // With preserveAspect the art keeps the sprite's proportions inside the rectangle.
    Rect frame{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect spriteRect = item.sprite->rect();
    if (item.preserveAspect && spriteRect.width > 0.0f && spriteRect.height > 0.0f)
    {
        const float aspect = spriteRect.width / spriteRect.height;
        // A 100 x 50 sprite (aspect 2) in a 400 x 100 rectangle (ratio 4) gets a width of 100 * 2
        // / 400 = 0.5 and starts at 0.25, centred.
        if (size.x / size.y > aspect)
            frame.width = size.y * aspect / size.x, frame.x = (1.0f - frame.width) / 2.0f;
        else
            frame.height = size.x / aspect / size.y, frame.y = (1.0f - frame.height) / 2.0f;
    }
    // Drawn once at about its size on the screen and then as a picture: far fewer triangles a
    // frame than its shapes, which matters to software renderers.
    SDL_Texture* picture = SpriteTexture(item.sprite->id(), art, size.x * frame.width * letterbox.scale(),
                                         size.y * frame.height * letterbox.scale());
    if (picture != nullptr)
    {
        // A plain copy knows nothing of fillAmount, so partly filled sprites take the mesh below,
        // as do turned ones, which CopyUpright refuses.
        if (item.fillAmount >= 1.0f && CopyUpright(picture, item.corners, frame, item.color))
            return;
        Mesh mesh;
        // The frame is passed twice: as the area to cover and as the area the whole picture spans,
        // so the picture fits it exactly.
        mesher.Add(mesh, ShapeOutline(Shape::Rectangle), frame, item.color, 0.0f, frame);
        Submit(mesh, picture);
        return;
    }
    // Reached when there is no picture, for instance without render target support or below one
    // pixel in size.
    DrawArt(art, item, frame, letterbox);
}

void WindowRenderer::DrawArt(const SpriteArt& art, const DrawItem& item, Rect frame,
                             const Letterbox& letterbox)
{
    const QuadMesher mesher(item);
    const Vector2 size = mesher.size();
    // Maps an area of the art's unit square into the frame: with a frame from 0.25 to 0.75, an
    // area starting at 0.5 with width 0.5 starts at 0.25 + 0.5 * 0.5 = 0.5 and is 0.25 wide.
    const auto place = [&frame](Rect area)
    {
        return Rect{frame.x + area.x * frame.width, frame.y + area.y * frame.height, area.width * frame.width,
                    area.height * frame.height};
    };
    // A twentieth of the shorter side, kept from 1 to 8: a side of 100 gives 5, a side of 10 gives
    // 1 and a side of 300 gives 8.
    const float border =
        std::clamp(std::min(size.x * frame.width, size.y * frame.height) * 0.05f, 1.0f, 8.0f);
    Mesh mesh;
    for (std::size_t i = 0; i < art.layers.size(); ++i)
    {
        const SpriteArt::Layer& layer = art.layers[i];
        Rect area = place(layer.area);
        const std::vector<Vector2> outline = ShapeOutline(layer.shape);
        if (i == 0 && art.rim.a > 0.0f)
        {
            // The body's rim: the shape in the rim colour, the body drawn over it a border smaller.
            mesher.Add(mesh, outline, area, art.rim * item.color);
            // Areas are shares of the rectangle, so the border is divided by each side's length to
            // look equally wide on both axes.
            const float dx = border / size.x;
            const float dy = border / size.y;
            area = {area.x + dx, area.y + dy, std::max(0.0f, area.width - 2.0f * dx),
                    std::max(0.0f, area.height - 2.0f * dy)};
        }
        mesher.Add(mesh, outline, area, layer.color * item.color, i == 0 ? 0.3f : 0.15f);
    }
    // Submitted before the label, which has to lie over the shapes.
    Submit(mesh, nullptr);
    if (!art.label.empty() && item.fillAmount >= 1.0f)
        DrawText(art.label, item.corners, place(art.labelArea), art.labelHeight * size.y * frame.height,
                 static_cast<int>(UI::TextAnchor::MiddleCenter), false, art.labelColor * item.color,
                 letterbox);
}

// Tells whether the key was also asked for in the frame before, so that pictures are made only for
// sizes that last. Asked in frames 10, 11 and 13, it answers false, true, false. A repeat within
// one frame gives false too, so two equal items in a first frame do not count as steady.
bool WindowRenderer::Steady(const std::string& key)
{
    const auto found = asked_.find(key);
    if (found == asked_.end())
    {
        asked_.emplace(key, frame_);
        return false;
    }
    const bool steady = found->second == frame_ - 1;
    found->second = frame_;
    return steady;
}

template <class Draw>
SDL_Texture* WindowRenderer::Picture(int width, int height, Draw&& draw)
{
    SDL_Texture* texture =
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr)
        return nullptr;
    // Waiting triangles belong to the outer target and its letterbox, so they go out before the
    // target changes.
    Flush();
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    if (SDL_SetRenderTarget(&renderer_, texture) != 0)
    {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // The caller may be halfway through an item, whose letterbox and clip must be back in place
    // afterwards.
    const Letterbox* outer = letterbox_;
    const ClipState outerClip = clip_;
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    // Cleared to fully transparent, so whatever surrounds the drawn shape stays see-through when
    // the picture is copied.
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
    SDL_RenderClear(&renderer_);
    // Game and output size are equal here, so the canvas is measured in the picture's own pixels.
    const Letterbox picture(width, height, width, height);
    letterbox_ = &picture;
    clip_ = ClipState{};
    clip_.rects[0] = {0, 0, width, height};
    clip_.count = 1;
    DrawItem canvas;
    const float fw = static_cast<float>(width);
    const float fh = static_cast<float>(height);
    // Corners run lower left, upper left, upper right, lower right, the order CopyUpright tests
    // for; the picture's label is copied by that path.
    canvas.corners = {Vector2{0.0f, 0.0f}, Vector2{0.0f, fh}, Vector2{fw, fh}, Vector2{fw, 0.0f}};
    draw(canvas, picture);
    // Has to happen while the texture is still the target and letterbox_ still points to the local
    // letterbox, which ends with this call.
    Flush();
    SDL_SetRenderTarget(&renderer_, previous);
    letterbox_ = outer;
    clip_ = outerClip;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* WindowRenderer::SpriteTexture(const std::string& id, const SpriteArt& art, float width,
                                           float height, bool stepped)
{
    // Null tells the caller to draw the shapes directly.
    if (SDL_RenderTargetSupported(&renderer_) != SDL_TRUE || width < 1.0f || height < 1.0f)
        return nullptr;
    const auto find = [this, &id](int w, int h) -> SDL_Texture*
    {
        const auto found = sprites_.find(std::make_tuple(std::string_view(id), w, h));
        if (found == sprites_.end())
            return nullptr;
        // Each use renews the stamp, which keeps EndFrame from releasing the picture.
        found->second.lastUsed = frame_;
        return found->second.texture;
    };
    const auto make = [this, &id, &art](int w, int h)
    {
        SDL_Texture* texture = Picture(w, h,
                                       [this, &art](const DrawItem& canvas, const Letterbox& picture)
                                       { DrawArt(art, canvas, {0.0f, 0.0f, 1.0f, 1.0f}, picture); });
        if (texture != nullptr)
            sprites_[std::make_tuple(id, w, h)] = {texture, w, h, frame_};
        return texture;
    };
    if (!stepped)
    {
        // Copied without scaling: a scaled copy costs a software renderer ten times more.
        const int w = static_cast<int>(std::clamp(std::lround(width), 1L, 1024L));
        const int h = static_cast<int>(std::clamp(std::lround(height), 1L, 1024L));
        if (SDL_Texture* exact = find(w, h))
            return exact;
        std::string key = id;
        key += '\n';
        key += std::to_string(w);
        key += 'x';
        key += std::to_string(h);
        // A new size gets a stepped picture in its first frame and an exact one if the next frame
        // asks for the same size. A sprite whose size changes every frame stays with the stepped
        // ones.
        if (Steady(key))
            return make(w, h);
    }
    // Sizes in steps, so that a sprite that grows and shrinks (a bounce, a tween) reuses a few
    // pictures; each is at most a step larger than shown.
    const auto step = [](float pixels)
    {
        const float wanted = std::clamp(std::ceil(pixels), 4.0f, 1024.0f);
        // Small sizes go up to the next multiple of 8: 50 becomes 56, and anything below 4 becomes
        // 8.
        if (wanted <= 64.0f)
            return static_cast<int>(std::ceil(wanted / 8.0f) * 8.0f);
        // Larger ones grow by a quarter of a power of two, about 19 percent a step: for 100, log2
        // is 6.64, rounded up to 6.75, and 2 to that power gives 108.
        return static_cast<int>(std::ceil(std::exp2(std::ceil(std::log2(wanted) * 4.0f) / 4.0f)));
    };
    const int w = step(width);
    const int h = step(height);
    if (SDL_Texture* near = find(w, h))
        return near;
    return make(w, h);
}

void WindowRenderer::DrawParticle(const DrawItem& item, const Letterbox& letterbox)
{
    // A white dot drawn once and tinted: effects have many particles.
    static const SpriteArt dot = []
    {
        SpriteArt art;
        art.layers.push_back({Shape::Circle, {0.0f, 0.0f, 1.0f, 1.0f}, Color::white()});
        art.rim = Color::clear();
        return art;
    }();
    const QuadMesher mesher(item.corners);
    // The last argument skips the exact size, so particles of many sizes share a few pictures. The
    // dot is white, so the tint at copying gives the particle's colour unchanged.
    SDL_Texture* picture = SpriteTexture("\n particle", dot, mesher.size().x * letterbox.scale(),
                                         mesher.size().y * letterbox.scale(), true);
    if (picture != nullptr && CopyUpright(picture, item.corners, {0.0f, 0.0f, 1.0f, 1.0f}, item.color))
        return;
    Mesh mesh;
    mesher.Add(mesh, ShapeOutline(Shape::Circle), {0.0f, 0.0f, 1.0f, 1.0f}, item.color);
    Submit(mesh, nullptr);
}

// Lays two rounded rectangles over each other: the whole panel in a darker colour, then the body
// smaller by the border on every side, which leaves the rim showing.
void WindowRenderer::PanelMesh(Mesh& mesh, const QuadMesher& mesher, float radius, float border, Color color)
{
    const Vector2 size = mesher.size();
    mesher.Add(mesh, RoundedRectangleOutline(radius / size.x, radius / size.y), {0.0f, 0.0f, 1.0f, 1.0f},
               Scaled(color, 0.7f));
    const float dx = border / size.x;
    const float dy = border / size.y;
    // The inner corners share the outer ones' centres, which keeps the rim equally wide around the
    // bend: radius 20 with border 3 leaves 17.
    const float inner = std::max(0.0f, radius - border);
    mesher.Add(mesh,
               RoundedRectangleOutline(inner / (size.x - 2.0f * border), inner / (size.y - 2.0f * border)),
               {dx, dy, 1.0f - 2.0f * dx, 1.0f - 2.0f * dy}, color, 0.12f);
}

SDL_Texture* WindowRenderer::PanelTexture(int width, int height, float radius, float border, Color color)
{
    if (SDL_RenderTargetSupported(&renderer_) != SDL_TRUE || width < 1 || height < 1 || width > 2048 ||
        height > 2048)
        return nullptr;
    const SDL_Color rgb = ToSdl(color);
    // Alpha is left out of the key because the picture is drawn opaque and faded when copied, so a
    // panel that fades in keeps using one picture.
    const std::uint32_t packed = static_cast<std::uint32_t>(rgb.r) << 16 |
                                 static_cast<std::uint32_t>(rgb.g) << 8 | static_cast<std::uint32_t>(rgb.b);
    // Radius and border are compared in sixteenths of a pixel, so tiny float differences do not
    // produce new pictures: 7.5 is stored as 120.
    const auto key = std::make_tuple(width, height, static_cast<int>(std::lround(radius * 16.0f)),
                                     static_cast<int>(std::lround(border * 16.0f)), packed);
    if (const auto found = panels_.find(key); found != panels_.end())
    {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    // A size or colour seen for the first time gets no picture yet, and DrawPanel draws its
    // triangles for that frame. A panel being resized therefore does not fill the cache.
    if (!Steady(fmt::format("\npanel {} {} {} {} {}", width, height, std::get<2>(key), std::get<3>(key), packed)))
        return nullptr;
    SDL_Texture* texture = Picture(width, height,
                                   [&](const DrawItem& canvas, const Letterbox&)
                                   {
                                       Mesh mesh;
                                       PanelMesh(mesh, QuadMesher(canvas), radius, border, color.WithAlpha(1.0f));
                                       Submit(mesh, nullptr);
                                   });
    if (texture != nullptr)
        panels_[key] = {texture, width, height, frame_};
    return texture;
}

void WindowRenderer::DrawPanel(const DrawItem& item)
{
    // A sliced sprite is a panel: its corners and rim keep their size in pixels however far the
    // rectangle stretches.
    const QuadMesher mesher(item);
    const Vector2 size = mesher.size();
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    const float scale = std::max(0.25f, item.pixelsPerUnit);
    // The radius is at most half of each side and the border a quarter, so the body inside the
    // border keeps at least half the panel. At scale 1, a 200 x 30 panel gets radius 15 and border
    // 3.
    const float radius = std::min({20.0f * scale, size.x / 2.0f, size.y / 2.0f});
    const float border = std::min({3.0f * scale, size.x / 4.0f, size.y / 4.0f});
    // Drawn once as a picture at its size on the screen, then copied: a panel's rounded corners
    // are many triangles.
    if (letterbox_ != nullptr && item.fillAmount >= 1.0f)
    {
        const float toOutput = letterbox_->scale();
        const int width = static_cast<int>(std::lround(size.x * toOutput));
        const int height = static_cast<int>(std::lround(size.y * toOutput));
        SDL_Texture* picture =
            PanelTexture(width, height, radius * toOutput, border * toOutput, item.color);
        // The picture already has the panel's colour, so the tint is white and carries only the
        // alpha.
        if (picture != nullptr &&
            CopyUpright(picture, item.corners, {0.0f, 0.0f, 1.0f, 1.0f}, Color::white().WithAlpha(item.color.a)))
            return;
    }
    // Turned or partly filled panels come here, and those without a picture.
    Mesh mesh;
    PanelMesh(mesh, mesher, radius, border, item.color);
    Submit(mesh, nullptr);
}

void WindowRenderer::DrawText(const std::string& text, const std::array<Vector2, 4>& corners, Rect area,
                              float pixelHeight, int alignment, bool wrap, Color color,
                              const Letterbox& letterbox)
{
    const QuadMesher mesher(corners);
    const Vector2 size = mesher.size();
    if (text.empty() || size.x <= 0.0f || size.y <= 0.0f || pixelHeight <= 0.0f)
        return;
    // Rendered at the output's own pixel size, so text stays sharp however the window scales.
    const float scale = letterbox.scale();
    // The alignment counts row by row from the top left, three to a row: 5 gives column 2 and row
    // 1, which is right and middle.
    const int column = alignment % 3;
    const int row = alignment / 3;
    const auto align = column == 0   ? TextRenderer::Align::Left
                       : column == 1 ? TextRenderer::Align::Centre
                                     : TextRenderer::Align::Right;
    // In output pixels, like the text itself: a full area on a rectangle 400 wide at scale 0.5
    // wraps at 200. Zero is passed for text that must not wrap.
    const int wrapWidth = wrap ? static_cast<int>(std::floor(area.width * size.x * scale)) : 0;
    const TextRenderer::Rendered* rendered =
        text_.Get(text, static_cast<int>(std::lround(pixelHeight * scale)), wrapWidth, align);
    if (rendered == nullptr)
        return;
    // Back from output pixels to shares of the rectangle: 100 pixels at scale 0.5 are 200 units,
    // half of a rectangle 400 wide.
    float width = static_cast<float>(rendered->width) / scale / size.x;
    float height = static_cast<float>(rendered->height) / scale / size.y;
    if (!wrap && width > area.width)
    {
        // Labels shrink to fit their sprite rather than spill over it.
        height *= area.width / width;
        // Set after the height, whose factor needs the old width: a label 0.8 wide in an area of
        // 0.4 is halved both ways.
        width = area.width;
    }
    const float x = column == 0   ? area.x
                    : column == 1 ? area.x + (area.width - width) / 2.0f
                                  : area.xMax() - width;
    // y grows upwards here, so the top row ends at the area's yMax.
    const float y = row == 0   ? area.yMax() - height
                    : row == 1 ? area.y + (area.height - height) / 2.0f
                               : area.y;
    const Rect block{x, y, width, height};
    if (CopyUpright(rendered->texture, corners, block, color))
        return;
    Mesh mesh;
    mesher.Add(mesh, ShapeOutline(Shape::Rectangle), block, color, 0.0f, block);
    Submit(mesh, rendered->texture);
}

// Copies a picture straight to the output and returns true, or returns false without drawing when
// the quad is turned, mirrored or empty, or no pass is running; the caller then draws a mesh.
bool WindowRenderer::CopyUpright(SDL_Texture* texture, const std::array<Vector2, 4>& corners, Rect area,
                                 Color color)
{
    // Only an unturned, unmirrored quad is a plain rectangle of the output.
    const bool upright = corners[0].x == corners[1].x && corners[2].x == corners[3].x &&
                         corners[0].y == corners[3].y && corners[1].y == corners[2].y &&
                         corners[3].x > corners[0].x && corners[1].y > corners[0].y;
    if (!upright || letterbox_ == nullptr)
        return false;
    // Triangles gathered so far lie beneath this picture and must reach the renderer first.
    Flush();
    const QuadMesher mesher(corners);
    const Vector2 lowerLeft = letterbox_->ToOutput(mesher.ToTarget({area.xMin(), area.yMin()}));
    const Vector2 upperRight = letterbox_->ToOutput(mesher.ToTarget({area.xMax(), area.yMax()}));
    // Output y grows downwards, so the upper corner gives the rectangle's top and the lower one
    // minus the upper its height.
    const SDL_FRect target{lowerLeft.x, upperRight.y, upperRight.x - lowerLeft.x, lowerLeft.y - upperRight.y};
    // A picture made at the size it shows is copied pixel for pixel, which a software renderer
    // does many times faster than a scaled copy: its corner goes to the nearest whole pixel.
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // Less than a pixel off on both sides counts as the same size: a target 99.6 wide shows a 100
    // pixel picture unscaled.
    const bool exact = std::abs(target.w - static_cast<float>(textureWidth)) < 1.0f &&
                       std::abs(target.h - static_cast<float>(textureHeight)) < 1.0f;
    const SDL_Rect whole{static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)),
                         textureWidth, textureHeight};
    const SDL_Color tint = ToSdl(color);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (tinted)
    {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
    }
    // The picture is drawn once per clip rectangle, so an item outside a mask appears in up to
    // four pieces.
    for (int i = 0; i < clip_.count; ++i)
    {
        const auto& r = clip_.rects[static_cast<std::size_t>(i)];
        const SDL_Rect clip{r[0], r[1], r[2], r[3]};
        SDL_RenderSetClipRect(&renderer_, &clip);
        if (exact)
            SDL_RenderCopy(&renderer_, texture, nullptr, &whole);
        else
            SDL_RenderCopyF(&renderer_, texture, nullptr, &target);
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
    // Pictures are shared, and also drawn as triangles: they keep no tint.
    if (tinted)
    {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    return true;
}

void WindowRenderer::DrawTexture(const DrawItem& item, const Texture& texture, Rect source)
{
    SDL_Texture* uploaded = Uploaded(texture);
    if (uploaded == nullptr || texture.width() <= 0 || texture.height() <= 0)
        return;
    // A source without area stands for the whole texture, which also keeps the divisions below
    // from dividing by zero.
    if (source.width <= 0.0f || source.height <= 0.0f)
        source = {0.0f, 0.0f, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    // The source rectangle (texture pixels from the bottom) as the share of the texture it spans.
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    // For a 256 x 256 texture and the source {64, 0, 128, 128} this is {-0.5, 0, 2, 2}: the
    // texture is laid out twice as large as the item and starts half an item to the left, so the
    // item shows its columns 64 to 192.
    const Rect span{-source.x / source.width, -source.y / source.height, w / source.width, h / source.height};
    Mesh mesh;
    QuadMesher(item).Add(mesh, ShapeOutline(Shape::Rectangle), {0.0f, 0.0f, 1.0f, 1.0f}, item.color, 0.0f,
                         span);
    Submit(mesh, uploaded);
}

SDL_Texture* WindowRenderer::Uploaded(const Texture& texture)
{
    const auto* picture = dynamic_cast<const Texture2D*>(&texture);
    const auto* target = dynamic_cast<const RenderTexture*>(&texture);
    // Only these two kinds have pixels to read here; for others DrawTexture draws nothing.
    if (picture == nullptr && target == nullptr)
        return nullptr;
    const int width = texture.width();
    const int height = texture.height();
    Upload& upload = uploads_[&texture];
    // A new entry starts without a texture, and a changed size needs another one, as SDL textures
    // cannot be resized.
    if (upload.texture == nullptr || upload.width != width || upload.height != height)
    {
        SDL_DestroyTexture(upload.texture);
        upload.texture =
            SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        upload.width = width;
        upload.height = height;
        if (upload.texture == nullptr)
            return nullptr;
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    }
    // Pixels change without notice (downloads, render targets), so they are sent each frame they
    // are drawn, top row first.
    const std::vector<Color32>& pixels = picture != nullptr ? picture->pixels() : target->pixels();
    std::vector<Color32> rows(pixels.size());
    // Row 0 is the bottom row in the engine but the top one in SDL: in a picture of 4 rows, row 0
    // goes to row 3.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                    rows.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    SDL_UpdateTexture(upload.texture, nullptr, rows.data(), width * static_cast<int>(sizeof(Color32)));
    upload.lastUsed = frame_;
    return upload.texture;
}

// Adds a mesh to the current batch, so neighbouring items with the same texture and clip go out in
// one draw. Meshes are appended in call order, which keeps later items on top.
void WindowRenderer::Submit(Mesh& mesh, SDL_Texture* texture)
{
    if (mesh.empty())
        return;
    // Flush draws with the stored texture and clip, so it must run before they are replaced below.
    if (texture != batchTexture_ || !(clip_ == batchClip_))
        Flush();
    batchTexture_ = texture;
    batchClip_ = clip_;
    // A mesh counts its vertices from 0, so its indices shift by those already there: after 4
    // vertices, index 2 becomes 6.
    const int base = static_cast<int>(batch_.vertices.size());
    batch_.vertices.insert(batch_.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (const int index : mesh.indices)
        batch_.indices.push_back(base + index);
}

void WindowRenderer::Flush()
{
    // Without a letterbox positions cannot be mapped, so the batch is dropped; callers flush while
    // one is set.
    if (batch_.empty() || letterbox_ == nullptr)
    {
        batch_.Clear();
        return;
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(batch_.vertices.size());
    // A textured batch never counts as opaque, as the picture itself can have see-through pixels.
    bool opaque = batchTexture_ == nullptr;
    for (const MeshVertex& vertex : batch_.vertices)
    {
        const Vector2 at = letterbox_->ToOutput(vertex.position);
        vertices.push_back({{at.x, at.y}, ToSdl(vertex.color), {vertex.uv.x, vertex.uv.y}});
        // Judged on the rounded byte, the value SDL gets: an alpha of 0.999 becomes 255 and counts
        // as opaque.
        opaque = opaque && vertices.back().color.a == 255;
    }
    // Opaque shapes need no blending, which SDL's software renderer does a triangle at a time
    // through a scratch surface; the picture is the same.
    SDL_SetRenderDrawBlendMode(&renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (int i = 0; i < batchClip_.count; ++i)
    {
        const auto& r = batchClip_.rects[static_cast<std::size_t>(i)];
        const SDL_Rect clip{r[0], r[1], r[2], r[3]};
        SDL_RenderSetClipRect(&renderer_, &clip);
        SDL_RenderGeometry(&renderer_, batchTexture_, vertices.data(), static_cast<int>(vertices.size()),
                           batch_.indices.data(), static_cast<int>(batch_.indices.size()));
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
    batch_.Clear();
}

// Draws one camera into a scratch target of the same size and copies the result into the texture's
// pixels. False means the texture's pixels were left as they were.
bool WindowRenderer::RenderCamera(const Camera& camera, RenderTexture& target)
{
    const int width = target.width();
    const int height = target.height();
    if (width <= 0 || height <= 0 || SDL_RenderTargetSupported(&renderer_) != SDL_TRUE)
        return false;
    // A reference into the map, so a texture created below is kept there for later calls of this
    // size; after a failure it stays null and the next call tries again.
    SDL_Texture*& texture = targets_[{width, height}];
    if (texture == nullptr)
        texture =
            SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr)
        return false;
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    if (SDL_SetRenderTarget(&renderer_, texture) != 0)
        return false;
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    // The background keeps its own alpha here, unlike on the screen, so a camera can leave its
    // texture see-through.
    const SDL_Color background = ToSdl(camera.backgroundColor());
    SDL_SetRenderDrawColor(&renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(&renderer_);
    const Letterbox identity(width, height, width, height);
    DrawItems(CollectDrawables(runtime_, &camera, false), identity);
    // SDL reads from the current target, so this comes after DrawItems has flushed and before the
    // previous target is put back.
    const std::optional<Texture2D> pixels = ReadPixels(width, height);
    SDL_SetRenderTarget(&renderer_, previous);
    // The copy below takes every pixel, so both sides must have the same size.
    if (!pixels || pixels->width() != width || pixels->height() != height)
        return false;
    std::copy(pixels->pixels().begin(), pixels->pixels().end(), target.pixels().begin());
    return true;
}

// Reads the current render target, bottom row first in the result. Given no rectangle SDL writes
// the whole of it, so width and height must be that target's size.
std::optional<Texture2D> WindowRenderer::ReadPixels(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return std::nullopt;
    std::vector<Color32> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             width * static_cast<int>(sizeof(Color32))) != 0)
        return std::nullopt;
    Texture2D texture(width, height, TextureFormat::RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture.SetPixel32(x, height - 1 - y, rows[static_cast<std::size_t>(y) * width + x]);
    return texture;
}

// Closes the frame: advances the counter the caches are stamped with, then frees what has gone
// unused.
void WindowRenderer::EndFrame()
{
    ++frame_;
    text_.EndFrame();
    // One lambda serves three maps, whose entries all have a texture and a lastUsed stamp.
    const auto release = [this](auto& cache)
    {
        std::erase_if(cache,
                      [this](const auto& entry)
                      {
                          // With a limit of 120, a texture last used in frame 10 is kept while the
                          // counter is at 130 and destroyed at 131. The texture goes first, as
                          // erasing the entry loses the only pointer to it.
                          if (frame_ - entry.second.lastUsed <= KeepFrames)
                              return false;
                          SDL_DestroyTexture(entry.second.texture);
                          return true;
                      });
    };
    release(uploads_);
    release(sprites_);
    release(panels_);
    // The counter has already moved on, so keys asked for in the frame just ended are 1 old and
    // stay for Steady to find; older ones could only answer false.
    std::erase_if(asked_, [this](const auto& entry) { return frame_ - entry.second > 1; });
}

} // namespace Engine
