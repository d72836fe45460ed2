/*
 * Works out how much of the multiplier's configured duration was left at the last exit and stores
 * it as an end time.
 */
#include "core/save/fixes/data/V0001CurrencyMultiplierDataFix.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/TimeSpan.h"

namespace Zoravel::SaveData::PlayerDataFix
{

V0001CurrencyMultiplierDataFix::V0001CurrencyMultiplierDataFix(const Zoravel::Data::GameData& gameData)
    : gameData_(gameData)
{
}

void V0001CurrencyMultiplierDataFix::Apply(Kestrix::SaveData::IPlayerData& data)
{
    Engine::Debug::Log("Applying fix for currency multiplier data");
    const Engine::TimeSpan elapsed = data.LastExitTime - data.LastCurrencyMultplier;
    const Engine::TimeSpan duration =
        Engine::TimeSpan::FromSeconds(gameData_.CurrencyMultiplierDurationInSeconds);
    // With a duration of 600 s and a start 200 s before the exit, 400 s remain, so the end is the
    // exit plus 400 s. At exactly 600 s the end time stays as it was.
    if (elapsed < duration)
        data.CurrencyMultiplierEndTime = data.LastExitTime + (duration - elapsed);
    // Cleared whether or not time was left.
    data.LastCurrencyMultplier = Engine::DateTime::MinValue();
}

} // namespace Zoravel::SaveData::PlayerDataFix
