#pragma once

#include "platform/render/DrawItem.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/Texture2D.h"
#include "platform/window/Letterbox.h"
#include "platform/window/Mesh.h"
#include "platform/window/QuadMesher.h"
#include "platform/window/SpriteArt.h"
#include "platform/window/TextRenderer.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine
{

class Camera;
class Runtime;
class Texture;

// Draws the runtime's draw lists with an SDL renderer: sprites from their ids (SpriteArt),
// rectangles, sliced panels, filled images, texts through SDL_ttf, textures and particles, with
// canvas-group alpha in their colours and masks as clip rectangles. It is also the runtime's
// render backend, so cameras that render into textures (screenshots) get the same picture as
// the window.
class WindowRenderer final : public IRenderBackend
{
public:
    WindowRenderer(Runtime& runtime, SDL_Renderer& renderer, std::optional<std::filesystem::path> font);
    WindowRenderer(const WindowRenderer&) = delete;
    WindowRenderer& operator=(const WindowRenderer&) = delete;
    ~WindowRenderer() override;

    // The screen's view into the current target: bars outside the game's area, then every camera
    // that draws to the screen by depth (the first one's background behind them all), with the
    // overlay canvases on top.
    void DrawScreen(const Letterbox& letterbox);
    // Items back to front, placed by the letterbox.
    void DrawItems(const std::vector<DrawItem>& items, const Letterbox& letterbox);

    bool RenderCamera(const Camera& camera, RenderTexture& target) override;

    // The current target's pixels (of that size), row 0 at the bottom as the engine counts;
    // nullopt when the renderer cannot read them.
    std::optional<Texture2D> ReadPixels(int width, int height) const;

    // Releases what was not drawn for a while.
    void EndFrame();

    const TextRenderer& text() const { return text_; }

private:
    struct ClipState
    {
        std::array<std::array<int, 4>, 4> rects{};
        int count = 0;
        // No rectangle left: nothing of the item shows.
        bool hidden = false;
        bool operator==(const ClipState&) const = default;
    };

    struct Upload
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
    };

    ClipState ClipFor(const DrawItem& item, const Letterbox& letterbox) const;
    void DrawSprite(const DrawItem& item, const Letterbox& letterbox);
    // The art's shapes and label over the item's quad, within frame (its unit square's share).
    void DrawArt(const SpriteArt& art, const DrawItem& item, Rect frame, const Letterbox& letterbox);
    // The art drawn into a texture of the size (output pixels), kept while it is used; nullptr
    // where the renderer has no render targets. A size held for two frames gets a picture of
    // its own, copied pixel for pixel; a size that keeps changing (a tween) is drawn from the
    // nearest of a few stepped sizes, scaled. Particles, of every size, always take the steps.
    SDL_Texture* SpriteTexture(const std::string& id, const SpriteArt& art, float width, float height,
                               bool stepped = false);
    void DrawPanel(const DrawItem& item);
    // A panel's rounded body and rim over the mesher's quad.
    static void PanelMesh(Mesh& mesh, const QuadMesher& mesher, float radius, float border, Color color);
    // The panel drawn into a texture of its size (output pixels) once it has kept that size for
    // two frames, else nullptr.
    SDL_Texture* PanelTexture(int width, int height, float radius, float border, Color color);
    // Draws into a new texture of the size through draw(), then back to the screen; nullptr
    // where the renderer has no render targets.
    template <class Draw>
    SDL_Texture* Picture(int width, int height, Draw&& draw);
    // Whether a picture of this key was asked for in the frame before, and notes it for this one.
    bool Steady(const std::string& key);
    void DrawParticle(const DrawItem& item, const Letterbox& letterbox);
    void DrawText(const std::string& text, const std::array<Vector2, 4>& corners, Rect area,
                  float pixelHeight, int alignment, bool wrap, Color color, const Letterbox& letterbox);
    void DrawTexture(const DrawItem& item, const Texture& texture, Rect source);
    // Copies the texture over area of an upright quad as one rectangle, which renderers do much
    // faster than triangles; false (nothing drawn) for a turned or mirrored quad.
    bool CopyUpright(SDL_Texture* texture, const std::array<Vector2, 4>& corners, Rect area, Color color);
    SDL_Texture* Uploaded(const Texture& texture);
    const SpriteArt& ArtFor(const std::string& id);

    // Adds triangles to the batch, drawing the batch first when the texture or clip changes.
    void Submit(Mesh& mesh, SDL_Texture* texture);
    void Flush();

    Runtime& runtime_;
    SDL_Renderer& renderer_;
    TextRenderer text_;
    std::map<std::string, SpriteArt, std::less<>> art_;
    std::map<const Texture*, Upload> uploads_;
    // Pictures of sprites by id and size; looked up by a view of the id, which copies nothing.
    std::map<std::tuple<std::string, int, int>, Upload, std::less<>> sprites_;
    // Pictures of panels by size, corner, rim and colour.
    std::map<std::tuple<int, int, int, int, std::uint32_t>, Upload> panels_;
    // Exact sizes asked for without a picture, by the frame they were last asked for.
    std::map<std::string, std::int64_t, std::less<>> asked_;
    std::map<std::pair<int, int>, SDL_Texture*> targets_;
    std::int64_t frame_ = 0;

    const Letterbox* letterbox_ = nullptr;
    ClipState clip_;
    Mesh batch_;
    SDL_Texture* batchTexture_ = nullptr;
    ClipState batchClip_;
};

} // namespace Engine
