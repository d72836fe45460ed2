/*
 * Checks SpriteArt::For from the outside, by giving it ids and comparing what comes back. Look
 * boils a drawing down to a string, so sets of strings can show that no two are alike, and
 * IsFallback recognises the plain tile given to ids without a known word. Most tests use ids
 * written out here; one gathers them from the JSON files under KX_ASSETS_DIR and so needs that
 * directory at run time.
 */
#include "platform/window/SpriteArt.h"

#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace Engine
{
namespace
{

// What tells two sprites apart at a glance: the shapes, their colours and the label.
std::string Look(const SpriteArt& art)
{
    // Areas, rim and alpha are left out, so two drawings that differ in those alone count as the
    // same. Colours are cut to whole hundredths, which hides tiny differences.
    std::string look = art.label;
    for (const SpriteArt::Layer& layer : art.layers)
        look += "|" + std::to_string(static_cast<int>(layer.shape)) + ":" +
                std::to_string(static_cast<int>(layer.color.r * 100)) + "," +
                std::to_string(static_cast<int>(layer.color.g * 100)) + "," +
                std::to_string(static_cast<int>(layer.color.b * 100));
    return look;
}

bool IsFallback(std::string_view id, const SpriteArt& art)
{
    // Repeats the colour expression at the end of SpriteArt::For, including the 1 by 1 sprite; the
    // two have to change together, or the check stops recognising the fallback.
    const Color hashed(SoftwareRasterizer::SpriteColor(Sprite(std::string(id), {1, 1})));
    return art.layers.size() == 1 && art.layers[0].color == hashed;
}

void CollectSpriteIds(const nlohmann::json& node, std::set<std::string>& ids)
{
    // Walks the whole tree: a "Sprite" or "Icon" that holds a string is collected, and each value
    // is searched further whatever its key. Plain values end the recursion, and the set drops
    // repeats.
    if (node.is_object())
        for (const auto& [key, value] : node.items())
        {
            if ((key == "Sprite" || key == "Icon") && value.is_string())
                ids.insert(value.get<std::string>());
            CollectSpriteIds(value, ids);
        }
    else if (node.is_array())
        for (const auto& value : node)
            CollectSpriteIds(value, ids);
}

TEST(SpriteArtTest, AnimalsShowTheirLevelInTheirWorldsShape)
{
    const SpriteArt day7 = SpriteArt::For("day_animal_07");
    const SpriteArt day8 = SpriteArt::For("day_animal_08");
    const SpriteArt sea7 = SpriteArt::For("sea_animal_07");
    EXPECT_EQ(day7.label, "7");
    EXPECT_EQ(SpriteArt::For("pets_animal_12").label, "12");
    // Levels share the world's circle; between 7 and 8 the hue moves from 219 to 248 degrees and
    // the label changes, which makes the looks differ.
    EXPECT_EQ(day7.layers.front().shape, day8.layers.front().shape);
    EXPECT_NE(day7.layers.front().shape, sea7.layers.front().shape);
    EXPECT_NE(Look(day7), Look(day8));
}

TEST(SpriteArtTest, EveryKindOfTileLooksDifferentInEveryWorld)
{
    const char* kinds[] = {"animal_03",       "bundle",          "free_bundle",      "gift",
                           "gift_upgraded_1", "gift_upgraded_2", "special_delivery", "new_critter_bundle",
                           "butterfly"};
    for (const char* world : {"day", "night", "sea", "dino", "pets", "sweet"})
    {
        // A new set for each world: kinds are compared within a world, not across worlds. If two
        // kinds looked alike, the set would be smaller than the list.
        std::set<std::string> looks;
        for (const char* kind : kinds)
            looks.insert(Look(SpriteArt::For(std::string(world) + "_" + kind)));
        EXPECT_EQ(looks.size(), std::size(kinds)) << world;
    }
    // The tile template's own ids, before a world's replace them, are tiles all the same.
    for (const char* id : {"bundle", "free_bundle", "gift", "gift_upgraded_2", "special_delivery",
                           "new_critter_bundle", "busy_bee", "cloud", "cloud_bg"})
        EXPECT_FALSE(IsFallback(id, SpriteArt::For(id))) << id;
    // The five main worlds' animals have a silhouette each.
    std::set<Shape> shapes;
    for (const char* world : {"day", "night", "sea", "dino", "pets"})
        shapes.insert(SpriteArt::For(std::string(world) + "_animal_01").layers.front().shape);
    EXPECT_EQ(shapes.size(), 5u);
}

TEST(SpriteArtTest, EveryShippedSpriteIdIsDrawnAsWhatItIs)
{
    // Each sprite id that the game ships (tiles, animals, platforms, accessories, icons) is known
    // by its words, so a new world, tile kind or accessory without art shows up here rather than
    // as an anonymous tile.
    std::set<std::string> ids;
    const std::filesystem::path assets = KX_ASSETS_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets))
        if (entry.path().extension() == ".json")
            CollectSpriteIds(nlohmann::json::parse(std::ifstream(entry.path())), ids);
    // Guards the loop below, which would pass without checking anything if the directory or the
    // key names no longer led to any ids.
    ASSERT_GT(ids.size(), 100u);
    for (const std::string& id : ids)
        EXPECT_FALSE(IsFallback(id, SpriteArt::For(id))) << id;
}

TEST(SpriteArtTest, EachWorldsSplashHasItsSkyEmblemAndGround)
{
    std::set<std::string> looks;
    for (const char* world : {"day", "night", "sea", "winter"})
        for (const char* layer : {"bg", "top", "bottom"})
        {
            const std::string id = std::string("splash_") + layer + "_" + world;
            const SpriteArt art = SpriteArt::For(id);
            EXPECT_FALSE(IsFallback(id, art)) << id;
            looks.insert(Look(art));
        }
    // Four worlds times three layers, with no two alike.
    EXPECT_EQ(looks.size(), 12u);
    // The emblem and the animals take their shape from the same theme.
    EXPECT_EQ(SpriteArt::For("splash_top_night").layers.front().shape,
              SpriteArt::For("night_animal_01").layers.front().shape);
}

TEST(SpriteArtTest, OtherIdsGetAnIconForTheirWordOrAStableTile)
{
    EXPECT_EQ(SpriteArt::For("icon_heart").layers.front().shape, Shape::Heart);
    // No underscore and mixed case, so this covers the search inside words that Icon does.
    EXPECT_EQ(SpriteArt::For("GemsIcon").layers.front().shape, Shape::Diamond);
    EXPECT_EQ(SpriteArt::For("btn_close").label, "X");
    const SpriteArt unknown = SpriteArt::For("pnl_popup_frame");
    EXPECT_TRUE(IsFallback("pnl_popup_frame", unknown));
    EXPECT_TRUE(unknown.label.empty());
    // The same id asked for twice has to give the same drawing, so nothing may depend on earlier
    // calls.
    EXPECT_EQ(Look(unknown), Look(SpriteArt::For("pnl_popup_frame")));
}

} // namespace
} // namespace Engine
