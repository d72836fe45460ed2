/*
 * Works out from the words of a sprite id which shapes, colours and label stand for it. For splits
 * the id at underscores and tries its readings from the most specific to the most general:
 * platforms, accessories and boosts by their first word, then worlds and splashes, tile kinds
 * without a world, icons, and last a plain coloured tile. A reading that doesn't fit returns
 * nullopt and the next one is tried, so the order of the tests is part of the result. The builders
 * share no changing state; they read the Themes table and fill in a new SpriteArt.
 */
#include "platform/window/SpriteArt.h"

#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Engine
{
namespace
{

// Each world's silhouette and base hue (degrees); events that share a shape differ in colour.
struct Theme
{
    std::string_view key;
    Shape shape;
    float hue;
};

// Keys are compared with a whole word of the id, so the rows may stand in any order but for the
// first: Themes.front() lends its colours to tiles named without a world. The array's size has to
// follow the number of rows.
constexpr std::array<Theme, 19> Themes{{
    {"day", Shape::Circle, 45.0f},
    {"night", Shape::Star, 250.0f},
    {"sea", Shape::Drop, 195.0f},
    {"dino", Shape::Hexagon, 110.0f},
    {"pets", Shape::RoundedRectangle, 25.0f},
    {"bloom", Shape::Flower, 320.0f},
    {"clover", Shape::Clover, 130.0f},
    {"craft", Shape::Octagon, 15.0f},
    {"papercraft", Shape::Diamond, 35.0f},
    {"fantasy", Shape::Pentagon, 280.0f},
    {"glow", Shape::Sunburst, 60.0f},
    {"haunt", Shape::Shield, 270.0f},
    {"spooky", Shape::Triangle, 28.0f},
    {"holiday", Shape::Snowflake, 0.0f},
    {"winter", Shape::Snowflake, 205.0f},
    {"mythic", Shape::Diamond, 170.0f},
    {"spring", Shape::Flower, 90.0f},
    {"summer", Shape::Sunburst, 35.0f},
    {"sweet", Shape::Heart, 340.0f},
}};

Color Hsv(float hue, float saturation, float value, float alpha = 1.0f)
{
    // Wraps any hue into 0 to 360, negative ones too, and then into sectors 0 to 5 of 60 degrees:
    // -30 becomes 330 and h = 5.5, while 520 becomes 160.
    const float h = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
    // c is the gap between the strongest and weakest channel, x the middle channel's share of it,
    // and m lifts all three so that the strongest equals value. Hue 45, saturation 0.55 and value
    // 0.95 give h = 0.75, c = 0.52, x = 0.39 and m = 0.43, so the colour is (0.95, 0.82, 0.43).
    const float c = value * saturation;
    const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    const float m = value - c;
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (static_cast<int>(h))
    {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {r + m, g + m, b + m, alpha};
}

Color Darker(Color color, float factor = 0.55f)
{
    // Scaling the three channels alike keeps the hue; alpha stays as it was.
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Dark text on light fills, white on dark ones.
Color LabelOn(Color fill)
{
    // The weights add up to 1, so white measures 1 and black 0. The red (0.9, 0.3, 0.3) comes to
    // 0.48 and gets white text; the yellow (1, 0.8, 0.2) comes to 0.79 and would get dark.
    const float luminance = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    return luminance > 0.6f ? Color{0.15f, 0.12f, 0.2f, 1.0f} : Color::white();
}

// The views point into the id's own characters, so they must not outlive it.
std::vector<std::string_view> Words(std::string_view id)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Running up to and including the size keeps a last empty word after a trailing underscore,
    // and gives one empty word for an empty id. The result therefore has at least one entry, which
    // words[0] and words.back() rely on.
    while (start <= id.size())
    {
        // With no underscore left, find returns npos and the minimum turns it into the end of the
        // id.
        const std::size_t end = std::min(id.find('_', start), id.size());
        words.push_back(id.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::optional<int> Number(std::string_view text)
{
    // Four digits at most, so the value stays within 9999 and can't overflow. Leading zeros are
    // fine ("07" is 7); a sign or letter gives nullopt.
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool Has(const std::vector<std::string_view>& words, std::string_view word)
{
    // Whole words in exact case: "gift" doesn't match "gifts" or "Gift". Icon matches more
    // loosely.
    return std::find(words.begin(), words.end(), word) != words.end();
}

// One shape over the whole sprite, with rim and label colour derived from its fill. Callers that
// want another rim or label size change the result afterwards.
SpriteArt Single(Shape shape, Color color, std::string label = {})
{
    SpriteArt art;
    art.layers.push_back({shape, {0.0f, 0.0f, 1.0f, 1.0f}, color});
    art.rim = Darker(color);
    art.label = std::move(label);
    art.labelColor = LabelOn(color);
    return art;
}

// The step of 29 degrees shares no factor with 360, so hues don't repeat within 360 levels. Level
// 7 of the day world gets 45 + 6 * 29 = 219 degrees.
SpriteArt Animal(const Theme& theme, int number)
{
    // Levels walk round the colour wheel from the world's hue; the number is the level the
    // player sees.
    SpriteArt art = Single(theme.shape, Hsv(theme.hue + 29.0f * static_cast<float>(number - 1), 0.55f, 0.95f),
                           std::to_string(number));
    art.labelArea = {0.0f, 0.05f, 1.0f, 0.9f};
    return art;
}

SpriteArt Egg(const Theme& theme, bool free)
{
    const Color shell = free ? Color{0.8f, 0.97f, 0.78f} : Color{1.0f, 0.96f, 0.86f};
    // The spots, and the rim darkened from them, carry the world's hue; the shell tells a free
    // bundle from an ordinary one.
    const Color spots = Hsv(theme.hue, 0.6f, 0.85f);
    SpriteArt art;
    art.layers = {{Shape::Egg, {0.1f, 0.0f, 0.8f, 1.0f}, shell},
                  {Shape::Circle, {0.26f, 0.5f, 0.18f, 0.15f}, spots},
                  {Shape::Circle, {0.55f, 0.68f, 0.15f, 0.12f}, spots},
                  {Shape::Circle, {0.5f, 0.22f, 0.2f, 0.16f}, spots}};
    art.rim = Darker(spots);
    if (free)
    {
        art.label = "FREE";
        art.labelColor = Color{0.1f, 0.45f, 0.15f};
        art.labelArea = {0.1f, 0.3f, 0.8f, 0.3f};
        art.labelHeight = 0.22f;
    }
    return art;
}

// Expects a grade from 0 to 2, which TileKind ensures by clamping. That gives the box a saturation
// of 0.45, 0.6 or 0.75; from grade 4 on it would pass 1 and push a colour channel below zero.
SpriteArt Gift(const Theme& theme, int grade)
{
    // Higher grades are richer: a deeper box and one star per upgrade.
    const Color box = Hsv(theme.hue + 180.0f, 0.45f + 0.15f * static_cast<float>(grade), 0.9f);
    const Color ribbon = Hsv(48.0f, 0.8f, 1.0f);
    SpriteArt art;
    // Back to front: the box, its wider lid, the ribbon across both and the bow on top. Another
    // order would hide the ribbon behind the box.
    art.layers = {{Shape::Rectangle, {0.1f, 0.02f, 0.8f, 0.62f}, box},
                  {Shape::Rectangle, {0.04f, 0.56f, 0.92f, 0.18f}, box},
                  {Shape::Rectangle, {0.43f, 0.02f, 0.14f, 0.72f}, ribbon},
                  {Shape::Butterfly, {0.27f, 0.66f, 0.46f, 0.32f}, ribbon}};
    art.rim = Darker(box);
    if (grade > 0)
    {
        art.label = grade == 1 ? "\u2605" : "\u2605\u2605";
        art.labelColor = Color::white();
        art.labelArea = {0.0f, 0.05f, 1.0f, 0.45f};
        art.labelHeight = 0.3f;
    }
    return art;
}

SpriteArt Delivery(const Theme& theme)
{
    const Color wicker{0.78f, 0.55f, 0.3f};
    SpriteArt art;
    // The band below the basket's edge is the one part in the world's hue, so it alone tells two
    // worlds' deliveries apart.
    art.layers = {{Shape::Basket, {0.0f, 0.0f, 1.0f, 1.0f}, wicker},
                  {Shape::Rectangle, {0.12f, 0.6f, 0.76f, 0.14f}, Hsv(theme.hue, 0.5f, 0.95f)},
                  {Shape::Heart, {0.36f, 0.2f, 0.28f, 0.3f}, Color{0.93f, 0.3f, 0.4f}}};
    art.rim = Darker(wicker);
    return art;
}

SpriteArt Wrapper(const Theme& theme)
{
    // A new animal still wrapped: paper in the world's colour, a cross of tape and a question mark.
    const Color paper = Hsv(theme.hue, 0.3f, 1.0f);
    const Color tape = Hsv(theme.hue, 0.7f, 0.8f);
    SpriteArt art;
    art.layers = {{Shape::RoundedRectangle, {0.05f, 0.05f, 0.9f, 0.9f}, paper},
                  {Shape::Rectangle, {0.05f, 0.44f, 0.9f, 0.12f}, tape},
                  {Shape::Rectangle, {0.44f, 0.05f, 0.12f, 0.9f}, tape}};
    art.rim = Darker(tape);
    art.label = "?";
    art.labelColor = Color{0.15f, 0.12f, 0.2f};
    art.labelHeight = 0.55f;
    return art;
}

// Takes a bare hue instead of a theme because Icon draws one without a world. The wings get the
// opposite hue, so they stand out from the world's own colour: 200 becomes 380, which Hsv wraps to
// 20.
SpriteArt Butterfly(float hue)
{
    const Color wings = Hsv(hue + 180.0f, 0.65f, 1.0f);
    SpriteArt art;
    art.layers = {{Shape::Butterfly, {0.0f, 0.0f, 1.0f, 1.0f}, wings},
                  {Shape::RoundedRectangle, {0.46f, 0.2f, 0.08f, 0.6f}, Color{0.25f, 0.2f, 0.2f}}};
    art.rim = Darker(wings);
    return art;
}

SpriteArt Background(const Theme& theme)
{
    SpriteArt art;
    art.layers = {{Shape::Rectangle, {0.0f, 0.0f, 1.0f, 1.0f}, Hsv(theme.hue, 0.22f, 0.97f)},
                  {Shape::Rectangle, {0.0f, 0.0f, 1.0f, 0.3f}, Hsv(theme.hue + 40.0f, 0.3f, 0.85f)}};
    // The rim is black unless set, so it has to be cleared for the backdrop to go without an edge.
    art.rim = Color::clear();
    return art;
}

SpriteArt Platform(std::string_view kind)
{
    // The grey stays for a kind that isn't listed below.
    Color top{0.7f, 0.7f, 0.7f};
    if (kind == "leaves")
        top = {0.45f, 0.75f, 0.35f};
    else if (kind == "flowerbed")
        top = {0.95f, 0.6f, 0.75f};
    else if (kind == "nest")
        top = {0.65f, 0.45f, 0.28f};
    else if (kind == "lilypad")
        top = {0.35f, 0.75f, 0.6f};
    else if (kind == "cushion")
        top = {0.7f, 0.5f, 0.85f};
    else if (kind == "cloud")
        top = {0.93f, 0.96f, 1.0f};
    SpriteArt art;
    // The darker disc sits lower and shows beneath the lighter one, which gives the platform its
    // thickness.
    art.layers = {{Shape::Circle, {0.0f, 0.0f, 1.0f, 0.8f}, Darker(top, 0.8f)},
                  {Shape::Circle, {0.06f, 0.22f, 0.88f, 0.72f}, top}};
    art.rim = Darker(top);
    return art;
}

SpriteArt Bee()
{
    const Color body{1.0f, 0.82f, 0.2f};
    const Color stripe{0.2f, 0.15f, 0.1f};
    SpriteArt art;
    // The wings come last and are partly transparent, so the body shows through them. No theme is
    // used: a bee looks the same in each world.
    art.layers = {{Shape::Circle, {0.1f, 0.15f, 0.8f, 0.7f}, body},
                  {Shape::Rectangle, {0.38f, 0.2f, 0.08f, 0.6f}, stripe},
                  {Shape::Rectangle, {0.56f, 0.2f, 0.08f, 0.6f}, stripe},
                  {Shape::Butterfly, {0.25f, 0.55f, 0.5f, 0.45f}, Color{0.9f, 0.95f, 1.0f, 0.8f}}};
    art.rim = Darker(body);
    return art;
}

SpriteArt Cloud(bool behind)
{
    const Color puff = behind ? Color{0.82f, 0.87f, 0.95f} : Color{1.0f, 1.0f, 1.0f};
    SpriteArt art;
    // The circle reaches 0.3 from the centre, past the flower's creases at about 0.24, and so
    // rounds them off in the same colour.
    art.layers = {{Shape::Flower, {0.0f, 0.05f, 1.0f, 0.9f}, puff},
                  {Shape::Circle, {0.2f, 0.2f, 0.6f, 0.6f}, puff}};
    art.rim = Darker(puff, 0.85f);
    return art;
}

// What the animals wear: hats, glasses, bows, flowers and costumes.
SpriteArt Accessory(const std::vector<std::string_view>& words)
{
    // The first match in the chain below wins, so an id with both "party" and "top" becomes a
    // party hat. The last branch draws a diamond for words that aren't known.
    SpriteArt art;
    const auto hat = [&art](Color crown, Color band)
    {
        art.layers = {{Shape::Rectangle, {0.0f, 0.1f, 1.0f, 0.16f}, crown},
                      {Shape::RoundedRectangle, {0.22f, 0.2f, 0.56f, 0.7f}, crown},
                      {Shape::Rectangle, {0.22f, 0.26f, 0.56f, 0.12f}, band}};
        art.rim = Darker(crown);
    };
    if (Has(words, "crown"))
        art.layers = {{Shape::Sunburst, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.2f}},
                      {Shape::Diamond, {0.4f, 0.35f, 0.2f, 0.3f}, {0.9f, 0.2f, 0.35f}}};
    else if (Has(words, "party"))
        art.layers = {{Shape::Triangle, {0.1f, 0.0f, 0.8f, 1.0f}, {0.9f, 0.35f, 0.75f}},
                      {Shape::Circle, {0.4f, 0.3f, 0.2f, 0.2f}, {1.0f, 0.9f, 0.3f}}};
    else if (Has(words, "top"))
        hat({0.15f, 0.15f, 0.18f}, {0.8f, 0.2f, 0.25f});
    else if (Has(words, "cowboy"))
        hat({0.6f, 0.4f, 0.22f}, {0.35f, 0.22f, 0.12f});
    else if (Has(words, "beret"))
        art.layers = {{Shape::Egg, {0.0f, 0.15f, 1.0f, 0.6f}, {0.85f, 0.2f, 0.25f}}};
    else if (Has(words, "aviators") || Has(words, "glasses"))
        art.layers = {{Shape::Rectangle, {0.1f, 0.55f, 0.8f, 0.08f}, {0.7f, 0.6f, 0.3f}},
                      {Shape::Circle, {0.02f, 0.2f, 0.44f, 0.44f}, {0.2f, 0.25f, 0.3f}},
                      {Shape::Circle, {0.54f, 0.2f, 0.44f, 0.44f}, {0.2f, 0.25f, 0.3f}}};
    else if (Has(words, "bow"))
        art.layers = {{Shape::Butterfly, {0.0f, 0.0f, 1.0f, 1.0f}, {0.95f, 0.45f, 0.65f}}};
    else if (Has(words, "flowers") || Has(words, "flower"))
        art.layers = {{Shape::Flower, {0.0f, 0.0f, 1.0f, 1.0f}, {0.95f, 0.6f, 0.8f}},
                      {Shape::Circle, {0.35f, 0.35f, 0.3f, 0.3f}, {1.0f, 0.85f, 0.3f}}};
    else if (Has(words, "suit") || Has(words, "costume"))
        art.layers = {{Shape::Shield, {0.05f, 0.0f, 0.9f, 1.0f}, {1.0f, 0.9f, 0.5f}},
                      {Shape::Triangle, {0.4f, 0.7f, 0.2f, 0.3f}, {0.95f, 0.3f, 0.25f}}};
    else
        art.layers = {{Shape::Diamond, {0.0f, 0.0f, 1.0f, 1.0f}, {0.7f, 0.55f, 0.9f}}};
    // Black is the default rim and here means that no branch has set one; hat sets its own. Each
    // branch adds at least one layer, so front() is valid.
    if (art.rim == Color::black())
        art.rim = Darker(art.layers.front().color);
    return art;
}

// A world's splash in three layers ("splash_bg_day", "splash_top_day", "splash_bottom_day"), all
// in the world's colour: a pale sky, the world's emblem and a round hill of ground (the splash
// lays its lower half below the screen).
std::optional<SpriteArt> Splash(const Theme& theme, std::string_view layer)
{
    if (layer == "bg")
    {
        SpriteArt art = Single(Shape::Rectangle, Hsv(theme.hue, 0.2f, 0.98f));
        art.rim = Color::clear();
        return art;
    }
    if (layer == "top")
        return Single(theme.shape, Hsv(theme.hue, 0.55f, 0.98f));
    if (layer == "bottom")
    {
        SpriteArt art = Single(Shape::Circle, Hsv(theme.hue, 0.45f, 0.72f));
        art.rim = Color::clear();
        return art;
    }
    // An unknown layer name lets For go on to the tile kinds and icons.
    return std::nullopt;
}

// The tile kinds, named with or without their world in front.
std::optional<SpriteArt> TileKind(const Theme& theme, const std::vector<std::string_view>& words)
{
    // Must come before the bundle test: "new_critter_bundle" contains "bundle" as well and would
    // otherwise be drawn as an egg.
    if (Has(words, "critter") || (Has(words, "new") && Has(words, "bundle")))
        return Wrapper(theme);
    if (Has(words, "bundle"))
        return Egg(theme, Has(words, "free"));
    if (Has(words, "gift"))
    {
        // The grade is the last word after "upgraded": "gift_upgraded_2" gives 2, a plain "gift"
        // 0. Where the last word is no number, as in "gift_upgraded", value_or makes it 1, and
        // larger numbers are held at 2.
        const auto grade = Has(words, "upgraded") ? Number(words.back()) : std::optional<int>(0);
        return Gift(theme, std::clamp(grade.value_or(1), 0, 2));
    }
    if (Has(words, "delivery"))
        return Delivery(theme);
    if (Has(words, "butterfly"))
        return Butterfly(theme.hue);
    if (Has(words, "background"))
        return Background(theme);
    if (Has(words, "bee"))
        return Bee();
    if (Has(words, "cloud"))
        return Cloud(Has(words, "bg"));
    return std::nullopt;
}

SpriteArt World(const Theme& theme, const std::vector<std::string_view>& words)
{
    // The optional is tested for presence, not for its value, so level "00" counts as an animal
    // too. An animal id without a number goes on to the tile kinds.
    if (words.size() == 3 && words[1] == "animal")
        if (const auto number = Number(words[2]))
            return Animal(theme, *number);
    if (auto tile = TileKind(theme, words))
        return *std::move(tile);
    // A world's id ends here at the latest, so it never reaches the icons: "sea_heart" is drawn as
    // the sea's drop.
    return Single(theme.shape, Hsv(theme.hue, 0.4f, 0.9f));
}

// Icons for the common words of interface sprites.
std::optional<SpriteArt> Icon(const std::vector<std::string_view>& words)
{
    // True if a key occurs anywhere inside a word, whatever its case, so "GemsIcon" matches "gem"
    // although Words leaves it in one piece. The tests below run from top to bottom and the first
    // hit decides, so a new key's place matters.
    const auto any = [&words](std::initializer_list<std::string_view> keys)
    {
        for (std::string_view word : words)
        {
            // A copy, since the view can't be changed. The lambda takes unsigned char because
            // std::tolower is undefined for negative values.
            std::string lower(word);
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            for (std::string_view key : keys)
                if (lower.find(key) != std::string::npos)
                    return true;
        }
        return false;
    };
    // The bundle spawner: a dark round button and the lighter pie of its countdown over it.
    if (any({"spawner"}))
        return any({"progress"}) ? Single(Shape::Circle, {1.0f, 0.86f, 0.45f})
                                 : Single(Shape::Circle, {0.86f, 0.5f, 0.2f});
    if (any({"hand"}))
    {
        SpriteArt hand = Single(Shape::Circle, {1.0f, 0.93f, 0.82f}, "\u261D");
        hand.labelHeight = 0.8f;
        return hand;
    }
    if (any({"heart"}))
        return Single(Shape::Heart, {0.93f, 0.27f, 0.38f});
    if (any({"gem", "diamond"}))
        return Single(Shape::Diamond, {0.35f, 0.85f, 0.95f});
    // The whole word "butterfly" has already been taken by TileKind; this serves ids that hold it
    // inside a longer word or in other letter case.
    if (any({"butterfly"}))
        return Butterfly(200.0f);
    if (any({"star", "xp"}))
        return Single(Shape::Star, {1.0f, 0.8f, 0.2f});
    if (any({"coin", "gold"}))
        return Single(Shape::Circle, {1.0f, 0.78f, 0.25f});
    if (any({"close"}))
        return Single(Shape::Circle, {0.9f, 0.3f, 0.3f}, "X");
    if (any({"check", "tick", "confirm"}))
        return Single(Shape::Circle, {0.35f, 0.75f, 0.4f}, "\u2713");
    if (any({"sound", "music", "audio"}))
        return Single(Shape::Circle, {0.55f, 0.6f, 0.9f}, "\u266A");
    if (any({"settings", "gear", "cog"}))
        return Single(Shape::Sunburst, {0.6f, 0.62f, 0.68f});
    if (any({"lock"}))
        return Single(Shape::Shield, {0.55f, 0.55f, 0.6f});
    if (any({"arrow", "next", "play"}))
        return Single(Shape::Triangle, {0.4f, 0.7f, 0.95f});
    if (any({"faster", "speed", "time", "clock"}))
        return Single(Shape::Circle, {0.45f, 0.75f, 0.95f}, "\u00BB");
    // The plural isn't a tile word, so it gets this far; having no world, it borrows the first
    // theme's colours.
    if (any({"gifts"}))
        return Gift(Themes.front(), 0);
    return std::nullopt;
}

} // namespace

SpriteArt SpriteArt::For(std::string_view id)
{
    const auto words = Words(id);
    if (words.size() >= 2 && words[0] == "platform")
        return Platform(words[1]);
    if (words.size() >= 2 && words[0] == "acc")
        return Accessory(words);
    // Boosts show their multiplier: "boost_2x".
    if (words.size() == 2 && words[0] == "boost" && words[1].size() >= 2 && words[1].back() == 'x' &&
        Number(words[1].substr(0, words[1].size() - 1)))
        return Single(Shape::Sunburst, {1.0f, 0.6f, 0.2f}, std::string(words[1]));
    for (const Theme& theme : Themes)
    {
        // A world's name alone isn't enough; at least one more word has to follow.
        if (words.size() >= 2 && words[0] == theme.key)
            return World(theme, words);
        // Splash ids name their world last, so they are matched on the third word.
        if (words.size() == 3 && words[0] == "splash" && words[2] == theme.key)
            if (auto splash = Splash(theme, words[1]))
                return *std::move(splash);
    }
    // A tile's art before its world is known (the tile template's defaults).
    if (auto tile = TileKind(Themes.front(), words))
        return *std::move(tile);
    if (auto icon = Icon(words))
        return *std::move(icon);
    // Anything else: a rounded tile in the colour the software rasteriser gives the id, so a
    // screenshot from either renderer shows it in the same colour.
    return Single(Shape::RoundedRectangle,
                  Color(SoftwareRasterizer::SpriteColor(Sprite(std::string(id), {1, 1}))));
}

} // namespace Engine
