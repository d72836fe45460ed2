/*
 * Turns strings into SDL textures and caches them by text, pixel size, wrap width and alignment.
 * Get stamps a cached entry with the current frame, or takes a font from FontAt, renders the text
 * and stores it. EndFrame advances the frame count and destroys entries left unused, so it has to
 * run once a frame. A pointer from Get is good until EndFrame drops its entry or the object is
 * destroyed.
 */
#include "platform/window/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace Engine
{
namespace
{

// Texts not drawn for this many frames give their texture back, and beyond this many texts (a
// counter that changes every frame makes one a frame) so do all not drawn in the last frame.
constexpr std::int64_t KeepFrames = 120;
constexpr std::size_t MostTexts = 512;

} // namespace

TextRenderer::TextRenderer(SDL_Renderer& renderer, std::optional<std::filesystem::path> font)
    : renderer_(renderer)
{
    if (!font)
        return;
    if (TTF_Init() != 0)
        return;
    ownsTtf_ = true;
    fontFile_ = *font;
    // Opening one size tests the file, and that font stays cached. On failure the path is cleared,
    // which makes available() false and Get return nullptr.
    if (FontAt(16) == nullptr)
        fontFile_.clear();
}

TextRenderer::~TextRenderer()
{
    for (auto& [key, entry] : texts_)
        SDL_DestroyTexture(entry.rendered.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (ownsTtf_)
        TTF_Quit();
}

TTF_Font* TextRenderer::FontAt(int pixelSize)
{
    if (fontFile_.empty())
        return nullptr;
    const auto found = fonts_.find(pixelSize);
    if (found != fonts_.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (font != nullptr)
        fonts_.emplace(pixelSize, font);
    return font;
}

const TextRenderer::Rendered* TextRenderer::Get(const std::string& text, int pixelSize, int wrapWidth,
                                                Align align)
{
    if (text.empty() || fontFile_.empty())
        return nullptr;
    // Clamping comes before the key is made, so sizes 1 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 400);
    wrapWidth = std::max(0, wrapWidth);
    const Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
    if (const auto found = texts_.find(key); found != texts_.end())
    {
        found->second.lastUsed = frame_;
        return &found->second.rendered;
    }
    TTF_Font* font = FontAt(pixelSize);
    if (font == nullptr)
        return nullptr;
    // Alignment is a state of the font, which texts of the same size share, so it is set anew
    // before a rendering.
    TTF_SetFontWrappedAlign(font, align == Align::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (surface == nullptr)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, surface);
    Entry entry;
    entry.rendered = {texture, surface->w, surface->h};
    entry.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (texture == nullptr)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(key, entry).first->second.rendered;
}

void TextRenderer::EndFrame()
{
    const std::int64_t keep = texts_.size() > MostTexts ? 1 : KeepFrames;
    // The count moves on first: a text drawn in the frame just ended has age 1 and survives even a
    // keep of 1, while one last drawn a frame earlier has age 2 and goes. With a keep of 120 it
    // goes at age 121.
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();)
    {
        if (frame_ - it->second.lastUsed > keep)
        {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = texts_.erase(it);
        }
        else
            ++it;
    }
}

} // namespace Engine
