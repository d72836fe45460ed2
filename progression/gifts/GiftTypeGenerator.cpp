/*
 * Turns two random draws into a level. The shorter forms fill in missing bounds from the selected
 * gift rules and end in the public three-argument form, which either answers the cap at once or
 * picks the range for the container type. The private form then builds the window, scales the
 * reach into it by the weighting and rounds. The weighting's draw is taken before the level's, an
 * order that scripted random sources depend on.
 */
#include "progression/gifts/GiftTypeGenerator.h"

#include "board/gifts/IGiftStrategy.h"
#include "board/gifts/IGiftStrategySelector.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IRandomSource.h"

#include <algorithm>
#include <cmath>

namespace Zoravel::Gifts
{

namespace
{
// Widens the window by just under half a level at each end, so that both end levels can be
// rounded to.
constexpr float EdgeMargin = 0.49f;
} // namespace

GiftTypeGenerator::GiftTypeGenerator(Kestrix::Util::IServerSettings& serverSettings,
                                     Kestrix::SaveData::ISaveManager& saveManager, Data::IAnimalSet& animals,
                                     IGiftStrategySelector& strategies, Engine::IRandomSource& random)
    : serverSettings_(serverSettings), saveManager_(saveManager), animals_(animals), strategies_(strategies),
      random_(random)
{
}

int GiftTypeGenerator::Generate(Game::ContainerType type)
{
    return Generate(type, strategies_.Select().LowestPossible());
}

int GiftTypeGenerator::Generate(Game::ContainerType type, int lowestPossible)
{
    return Generate(type, lowestPossible, strategies_.Select().GetMaxUpgradeType(type));
}

int GiftTypeGenerator::Generate(Game::ContainerType type, int lowestPossible, int highestPossible)
{
    const auto& settings = saveManager_.Settings();
    // Both bounds are ignored here and no random number is drawn: with highestPossible 3 and a cap
    // of 7 the answer is 7.
    if (settings.IsProductActive(Kestrix::Data::PurchaseData::Id::BestBaskets) && settings.BestBasketsEnabled)
        return strategies_.Select().GetMaxUpgradeType(type);
    const int range = type == Game::ContainerType::SpecialDelivery ? serverSettings_.SpecialDeliveryRange()
                                                                   : serverSettings_.GiftBasketRange();
    return Generate(range, lowestPossible, highestPossible);
}

int GiftTypeGenerator::Generate(int range, int lowestPossible, int highestPossible)
{
    const float weighting = CalculateWeighting(saveManager_.PlayerData().MaxUnlockLevel, animals_.Size());
    Engine::Debug::Log(Engine::Format("range: {0}, weighting: {1}", range, weighting));
    // The range limits how far below the highest level the window may start. With range 10 and
    // bounds 0 and 12, low is 2 - 0.49 = 1.51; a weighting and draw of 1 give 1.51 + 10.98 =
    // 12.49, which rounds to 12.
    const float low = static_cast<float>(std::max(lowestPossible, highestPossible - range)) - EdgeMargin;
    const float draw = random_.Range(0.0f, 1.0f);
    const float level = low + weighting * (draw * (static_cast<float>(highestPossible) + EdgeMargin - low));
    return RoundHalfToEven(level);
}

float GiftTypeGenerator::CalculateWeighting(int maxUnlockLevel, int maxAnimal)
{
    const float draw = random_.Range(0.0f, 1.0f);
    // An empty set cannot happen with the shipped data; it weighs nothing rather than dividing by 0.
    const float start =
        maxAnimal > 0 ? 1.0f - static_cast<float>(maxUnlockLevel) / static_cast<float>(maxAnimal) : 1.0f;
    // With 10 of 20 unlocked, start is 0.5 and the base lies between 0.5 and 1. A larger positive
    // exponent shrinks a base below 1 further, and exponent 0 makes the weighting 1.
    const float weighting = std::pow(start + (1.0f - start) * draw, serverSettings_.GiftWeightExponent());
    // A negative base with a fractional exponent has no real power: no pull rather than no level.
    return std::isfinite(weighting) ? weighting : 1.0f;
}

int GiftTypeGenerator::RoundHalfToEven(float value)
{
    const float nearest = std::round(value); // halves away from zero
    if (std::fabs(value - std::trunc(value)) != 0.5f)
        return static_cast<int>(nearest);
    // An exact half is settled by rounding half the value: 2.5 gives 2 * round(1.25) = 2, and 3.5
    // gives 2 * round(1.75) = 4.
    return static_cast<int>(2.0f * std::round(value / 2.0f));
}

} // namespace Zoravel::Gifts
