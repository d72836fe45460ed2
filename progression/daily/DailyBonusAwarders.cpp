/*
 * Implements the daily prizes by type: gems, hearts, experience, boosts, hats, butterflies and
 * animals. Each class maps a prize's value type to an amount, item or level, and its GrantAward
 * hands that to the game service concerned. Numeric prizes derive the grant from the same
 * CalculateAward that screens display, while the others pick an item and describe it in words.
 * Most hold no state of their own; the animal awarder remembers its random choice per prize, so
 * that what is shown is what is granted.
 */
#include "progression/daily/DailyBonusAwarders.h"

#include "board/butterflies/IButterflyBonus.h"
#include "board/economy/BoostViewSignals.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "board/gifts/IGiftStrategy.h"
#include "board/gifts/IGiftStrategySelector.h"
#include "board/grid/ISnapGrid.h"
#include "board/spawning/TileSpawner.h"
#include "core/data/AccessoryId.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/data/worlds/SpriteSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/IRandomSource.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/gifts/IGiftTypeGenerator.h"

#include <cmath>
#include <cstdint>

namespace Kestrix::Util::DailyBonus
{

using Data::DailyBonusType;
using Data::DailyBonusValueType;

namespace
{
// The shared fallback picture, built from the icon named in the prize itself.
Engine::SpritePtr IconOf(const Data::DailyBonusData& data)
{
    return Views::IconSprite(data.icon);
}
} // namespace

// Gems.

DailyBonusGems::DailyBonusGems(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                               const Zoravel::Data::GameData& gameData, Zoravel::Game::ICurrencyTracker& wallet)
    : DailyBonusAwarder(DailyBonusType::Gems, {settings, saves, gameData}), wallet_(wallet)
{
}

// Only Low, Medium and High carry an amount; any other value type comes to 0.
double DailyBonusGems::CalculateAward(const Data::DailyBonusData& data)
{
    switch (data.valueType)
    {
    case DailyBonusValueType::Low:
        return 2.0;
    case DailyBonusValueType::Medium:
        return 5.0;
    case DailyBonusValueType::High:
        return 10.0;
    default:
        return 0.0;
    }
}

bool DailyBonusGems::GrantAward(const Data::DailyBonusData& data)
{
    // The amounts are whole numbers, so the cast from double loses nothing.
    wallet_.RewardGems(static_cast<std::int64_t>(CalculateAward(data)), Zoravel::Game::GemRewardReason::DailyBonus);
    return true;
}

Engine::SpritePtr DailyBonusGems::AwardSprite(const Data::DailyBonusData& data)
{
    return IconOf(data);
}

// Hearts.

DailyBonusHearts::DailyBonusHearts(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                                   const Zoravel::Data::GameData& gameData, Zoravel::Game::ICurrencyGranter& income,
                                   Zoravel::Game::ICurrencyTracker& wallet)
    : DailyBonusAwarder(DailyBonusType::Hearts, {settings, saves, gameData}), income_(income), wallet_(wallet)
{
}

// Pays a stretch of the player's current income, so the prize grows with progress. With a
// multiplier of 2 and 5 coins per second, a Medium prize is 120 * 2 * 5 = 1200.
double DailyBonusHearts::CalculateAward(const Data::DailyBonusData& data)
{
    // Low has no case below and keeps these 30 seconds, as does any value type not listed.
    float seconds = 30.0f;
    switch (data.valueType)
    {
    case DailyBonusValueType::Medium:
        seconds = 120.0f;
        break;
    case DailyBonusValueType::High:
        seconds = 300.0f;
        break;
    case DailyBonusValueType::Rare:
        seconds = 600.0f;
        break;
    default:
        break;
    }
    return seconds * income_.GetCurrencyMultiplier() * income_.GetCurrencyPerSecond();
}

bool DailyBonusHearts::GrantAward(const Data::DailyBonusData& data)
{
    // Income is read afresh here, so the sum granted follows the rate at this moment, not the one
    // at the time a card was drawn.
    wallet_.AddCoins(static_cast<float>(CalculateAward(data)));
    return true;
}

Engine::SpritePtr DailyBonusHearts::AwardSprite(const Data::DailyBonusData& data)
{
    return IconOf(data);
}

// Experience.

DailyBonusXP::DailyBonusXP(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                           const Zoravel::Data::GameData& gameData, Zoravel::Game::IExperienceTracker& experience)
    : DailyBonusAwarder(DailyBonusType::XP, {settings, saves, gameData}), experience_(experience)
{
}

// Gives a share of the experience that the current level needs. If that is 200, Low and Medium
// give 20, High about 66.7 and Rare 100.
double DailyBonusXP::CalculateAward(const Data::DailyBonusData& data)
{
    float share = 0.1f;
    if (data.valueType == DailyBonusValueType::High)
        share = 0.333333f;
    else if (data.valueType == DailyBonusValueType::Rare)
        share = 0.5f;
    const float needed = static_cast<float>(experience_.GetXpForNextLevel(experience_.CurrentLevel()));
    return share * needed;
}

bool DailyBonusXP::GrantAward(const Data::DailyBonusData& data)
{
    // Halves go to the even neighbour, as the amount shown was rounded.
    experience_.AddExperiencePoints(static_cast<int>(std::nearbyint(CalculateAward(data))));
    return true;
}

Engine::SpritePtr DailyBonusXP::AwardSprite(const Data::DailyBonusData& data)
{
    return IconOf(data);
}

// Boosts.

DailyBonusBoost::DailyBonusBoost(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                                 const Zoravel::Data::GameData& gameData, Di::SignalBus& signals)
    : DailyBonusAwarder(DailyBonusType::Boost, {settings, saves, gameData}), signals_(signals)
{
}

// These names are the keys of the saved boost inventory, so changing one would part new grants
// from the boosts players already hold. An unlisted value type gives null, which callers must
// check.
const char* DailyBonusBoost::BoostName(DailyBonusValueType value)
{
    switch (value)
    {
    case DailyBonusValueType::Low:
        return "5m2x";
    case DailyBonusValueType::Medium:
        return "4x5m";
    case DailyBonusValueType::High:
        return "10x5m";
    case DailyBonusValueType::Rare:
        return "50x05m";
    default:
        return nullptr;
    }
}

bool DailyBonusBoost::GrantAward(const Data::DailyBonusData& data)
{
    const char* name = BoostName(data.valueType);
    if (name == nullptr)
        return false;
    // Taken by reference, so the edits below land in the settings themselves. The first Low grant
    // adds "5m2x" with a quantity of 1, and the second finds it and raises it to 2.
    auto& inventory = saveManager().Settings().BoostInventory;
    auto found = inventory.find(name);
    if (found != inventory.end())
    {
        ++found->second.Qty;
    }
    else
    {
        Data::BoostInventoryItem item;
        item.Id = name;
        item.Qty = 1;
        inventory.emplace(name, std::move(item));
    }
    // The save is requested and the signal fired only after the inventory has changed, so
    // listeners that read it find the new boost.
    saveManager().RequestSaveSettings();
    signals_.Fire(Zoravel::Views::UpdateInventorySignal{});
    return true;
}

Engine::SpritePtr DailyBonusBoost::AwardSprite(const Data::DailyBonusData& data)
{
    return IconOf(data);
}

// Caption for the player, kept apart from the keys in BoostName; the two switches must be changed
// together when a boost is added or altered.
std::string DailyBonusBoost::AwardDescription(const Data::DailyBonusData& data)
{
    switch (data.valueType)
    {
    case DailyBonusValueType::Low:
        return "2x 5m";
    case DailyBonusValueType::Medium:
        return "4x 5m";
    case DailyBonusValueType::High:
        return "10x 5m";
    case DailyBonusValueType::Rare:
        return "50x 5m";
    default:
        return "Boost";
    }
}

// Hats.

DailyBonusHat::DailyBonusHat(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                             const Zoravel::Data::GameData& gameData,
                             Zoravel::Accessories::AccessoryInventory& inventory,
                             const Localization::ILocalizedTextProvider& texts)
    : DailyBonusAwarder(DailyBonusType::Hat, {settings, saves, gameData}), gameData_(gameData),
      inventory_(inventory), texts_(texts)
{
}

// Maps the prize to the numeric value of an AccessoryId. The result -1 means that no hat belongs
// to this value type, and GrantAward tests for it before casting.
int DailyBonusHat::AccessoryValue(DailyBonusValueType value)
{
    switch (value)
    {
    case DailyBonusValueType::Low:
        return 42;
    case DailyBonusValueType::Medium:
        return 45;
    case DailyBonusValueType::High:
        return 47;
    default:
        return -1;
    }
}

bool DailyBonusHat::GrantAward(const Data::DailyBonusData& data)
{
    const int value = AccessoryValue(data.valueType);
    if (value < 0)
        return false;
    const auto id = static_cast<Zoravel::Data::AccessoryId>(value);
    const Zoravel::Data::AccessoryData* accessory = gameData_.GetAccessoryData(id);
    // An accessory missing from the game data is still unlocked, only with an empty sprite name,
    // so the null check guards the lookup and not the grant.
    inventory_.UnlockAndAddToInventory(id, accessory != nullptr ? accessory->Sprite : std::string(), 1, false);
    return true;
}

Engine::SpritePtr DailyBonusHat::AwardSprite(const Data::DailyBonusData& data)
{
    return IconOf(data);
}

// One caption serves all hats, so the prize itself is not consulted.
std::string DailyBonusHat::AwardDescription(const Data::DailyBonusData&)
{
    return texts_.GetLocalString("NEW_HAT");
}

// Butterflies.

DailyBonusButterfly::DailyBonusButterfly(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                                         const Zoravel::Data::GameData& gameData,
                                         Zoravel::Game::IButterflyBonus& frenzy, SpriteManager& sprites)
    : DailyBonusAwarder(DailyBonusType::Butterfly, {settings, saves, gameData}), frenzy_(frenzy), sprites_(sprites)
{
}

// The prize's value type plays no part: each grant starts the same bonus period.
bool DailyBonusButterfly::GrantAward(const Data::DailyBonusData&)
{
    frenzy_.ActivateBonusPeriod();
    return true;
}

Engine::SpritePtr DailyBonusButterfly::AwardSprite(const Data::DailyBonusData& data)
{
    // With no sprite set loaded the prize's own icon is used; otherwise the picture depends on the
    // player's current world, with the icon name passed along.
    if (!sprites_.CurrentSpriteSet)
        return IconOf(data);
    return Views::IconSprite(sprites_.CurrentSpriteSet->GetSprite(
        Data::SpriteId::Butterfly, saveManager().Settings().CurrentWorld(), data.icon));
}

// Animals.

DailyBonusAnimal::DailyBonusAnimal(const Data::DailyBonusSettings& settings, SaveData::ISaveManager& saves,
                                   const Zoravel::Data::GameData& gameData,
                                   Zoravel::Gifts::IGiftTypeGenerator& generator,
                                   Zoravel::Gifts::IGiftStrategySelector& strategies,
                                   Zoravel::Game::TileSpawner& spawner, Zoravel::Game::ISnapGrid& board,
                                   Engine::IRandomSource& random, Zoravel::Data::IAnimalSet& animals)
    : DailyBonusAwarder(DailyBonusType::Animal, {settings, saves, gameData}), generator_(generator),
      strategies_(strategies), spawner_(spawner), board_(board), random_(random), animals_(animals)
{
}

// Picks the animal level for a prize once and remembers it, so that picture, name and grant agree
// while the choice stands. The key is the prize's address, so a copy of the same prize would get a
// choice of its own.
int DailyBonusAnimal::GetAnimalType(const Data::DailyBonusData& data)
{
    if (auto found = chosen_.find(&data); found != chosen_.end())
        return found->second;
    // Rare prizes draw from the special delivery range and all others from the gift range; the
    // same container sets both ends of it.
    const auto container = data.valueType == DailyBonusValueType::Rare ? Zoravel::Game::ContainerType::SpecialDelivery
                                                                       : Zoravel::Game::ContainerType::Gift;
    const int low = generator_.Generate(container);
    const int high = strategies_.Select().GetMaxUpgradeType(container);
    // Equal ends skip the random source, so no draw is used up when there is nothing to choose.
    const int level = low == high ? low : random_.Range(low, high);
    chosen_[&data] = level;
    return level;
}

// Puts the chosen animal on the board and returns true only when a tile was really spawned. Either
// failure returns false and keeps the choice, so another attempt brings the same level.
bool DailyBonusAnimal::GrantAward(const Data::DailyBonusData& data)
{
    const int level = GetAnimalType(data);
    if (!spawner_.CanSpawn())
    {
        // A full board: the next default bundle brings it; the level stays chosen.
        spawner_.NextBundleOverride(level);
        return false;
    }
    // There may be room to spawn and still no free place found near the origin; this is checked
    // before SpawnTile, so nothing is half done.
    if (!board_.TryFindNearest(Engine::Vector3::zero(), false))
        return false;
    spawner_.SpawnTile(Engine::Vector3::zero(), level, false, Zoravel::Game::ContainerType::Free);
    // Dropped only after the tile is spawned, so the next time this prize comes up a new level is
    // drawn.
    chosen_.erase(&data);
    return true;
}

Engine::SpritePtr DailyBonusAnimal::AwardSprite(const Data::DailyBonusData& data)
{
    const int level = GetAnimalType(data);
    // The level comes from the gift rules, not from the animal set, so it is checked before
    // indexing. In a set of 10, levels 0 to 9 have a sprite, and level 10 shows the prize's icon.
    if (level < 0 || level >= animals_.Size())
        return IconOf(data);
    return Views::IconSprite(animals_.GetAnimal(level).Sprite);
}

std::string DailyBonusAnimal::AwardDescription(const Data::DailyBonusData& data)
{
    const int level = GetAnimalType(data);
    // The same bounds as for the sprite, but with no fallback name, so the caption is empty.
    if (level < 0 || level >= animals_.Size())
        return std::string();
    return animals_.GetAnimal(level).AnimalName;
}

} // namespace Kestrix::Util::DailyBonus
