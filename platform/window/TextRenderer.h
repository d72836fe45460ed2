#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine
{

// Texts drawn with a TrueType font through SDL_ttf: each text is rendered once, in white (the
// draw call tints it), and kept while it is drawn; fonts are opened once per pixel size. Without
// a font nothing is drawn.
class TextRenderer
{
public:
    enum class Align
    {
        Left,
        Centre,
        Right,
    };

    struct Rendered
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextRenderer(SDL_Renderer& renderer, std::optional<std::filesystem::path> font);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    bool available() const { return !fontFile_.empty(); }
    const std::filesystem::path& fontFile() const { return fontFile_; }

    // The text at the pixel size, its lines wrapped to wrapWidth pixels (0: only at line breaks)
    // and aligned. Nullptr for an empty text or without a font.
    const Rendered* Get(const std::string& text, int pixelSize, int wrapWidth, Align align);

    // Textures not drawn for a while are released.
    void EndFrame();

private:
    struct Entry
    {
        Rendered rendered;
        std::int64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int>;

    TTF_Font* FontAt(int pixelSize);

    SDL_Renderer& renderer_;
    std::filesystem::path fontFile_;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> texts_;
    std::int64_t frame_ = 0;
    bool ownsTtf_ = false;
};

} // namespace Engine
