#pragma once

#include "core/data/RequirementData.h"
#include "core/data/WorldId.h"
#include "core/data/worlds/PrizeData.h"
#include "platform/engine/Color.h"
#include "platform/json/Describe.h"
#include "platform/runtime/DateTime.h"

#include <string>

namespace Zoravel::Data
{

// One world as the selector, the unlock rules, the splash and the celebrations see it. Sprites
// and the butterflies' animation are named by their id (the front end draws them); an empty id
// is no picture.
struct WorldData
{
    std::string Door;
    std::string Animal;
    std::string Background;
    int MergePointsRequired = 0;
    Game::WorldId WorldId = Game::WorldId::World1;
    std::string NameToken;
    int InitialGemPrice = 0;
    int LowestGemPrice = 0;
    std::string ShareLogo;
    RequirementData MergePointUnlockRequirement;
    RequirementData ExperiencePointUnlockRequirement;
    bool IsComingSoon = false;
    float SplashTimelineStart = 0.0f;
    bool IsEvent = false;
    Engine::DateTime EventEndDate;
    int EventPassPrice = 0;
    Engine::Color UnlockBackgroundColor = Engine::Color::white();
    std::string ButterflyAnimation;
    Engine::Color ButterflySparkleColor = Engine::Color::white();
    int CritterCount = 0;
    std::string SplashBackground;
    std::string SplashTop;
    std::string SplashBottom;
    Data::PrizeData PrizeData;
};
KX_JSON_RECORD(WorldData, "Zoravel.Data.WorldData", Door, Animal, Background, MergePointsRequired, WorldId,
               NameToken, InitialGemPrice, LowestGemPrice, ShareLogo, MergePointUnlockRequirement,
               ExperiencePointUnlockRequirement, IsComingSoon, SplashTimelineStart, IsEvent, EventEndDate,
               EventPassPrice, UnlockBackgroundColor, ButterflyAnimation, ButterflySparkleColor, CritterCount,
               SplashBackground, SplashTop, SplashBottom, PrizeData)

} // namespace Zoravel::Data
