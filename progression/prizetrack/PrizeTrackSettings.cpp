/*
 * Answers what the current world's event is: its end date, pass price and steps. The world is
 * looked up from the save on each call, so a change of world takes effect without a reset. For the
 * date and the price a usable remote value wins over the world's own, and an unusable one is
 * reported once before the world's value is returned. The steps come from the world data alone.
 */
#include "progression/prizetrack/PrizeTrackSettings.h"

#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/engine/Debug.h"
#include "platform/json/ValueText.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

namespace Zoravel::Game
{

namespace
{
// Lives as long as the program, so GetPrizeTrack can return a reference to it when no world
// matches.
const std::vector<Data::PrizeTrackItem> NoSteps;

Engine::DateTime Local(Engine::DateTime date)
{
    // Brings UTC dates to local time, because the countdown subtracts the local clock. A date
    // without a zone is taken as local already.
    return date.Kind() == Engine::DateTimeKind::Utc ? date.ToLocalTime() : date;
}
} // namespace

PrizeTrackSettings::PrizeTrackSettings(Kestrix::Util::IServerSettings& serverSettings, const Data::WorldSet& worldSet,
                                       Kestrix::SaveData::ISaveManager& saveManager)
    : serverSettings_(serverSettings), worldSet_(worldSet), saveManager_(saveManager)
{
    settingsUpdated_ = serverSettings_.OnSettingsUpdated().Add(
        [this](Kestrix::Util::IServerSettings&)
        {
            // New settings may bring new bad values, so each one may be reported again.
            warnedEndDate_ = false;
            warnedPrice_ = false;
        });
}

const Data::WorldData* PrizeTrackSettings::CurrentWorld() const
{
    const Game::WorldId current = saveManager_.Settings().CurrentWorld();
    for (const Data::WorldData& world : worldSet_.Worlds)
        if (world.WorldId == current)
            return &world;
    // Null when the saved world is not in the set; each caller has its own fallback for that.
    return nullptr;
}

bool PrizeTrackSettings::IsEventWorld() const
{
    const Data::WorldData* world = CurrentWorld();
    return world != nullptr && world->IsEvent;
}

Engine::DateTime PrizeTrackSettings::GetEventEndDate()
{
    const Data::WorldData* world = CurrentWorld();
    const Engine::DateTime fallback = world != nullptr ? Local(world->EventEndDate) : Engine::DateTime();
    const std::string remote = serverSettings_.EventEndDate();
    if (remote.empty())
        return fallback;
    if (std::optional<Engine::DateTime> parsed = Json::ParseDate(remote))
        return Local(*parsed);
    // The countdown reads this date every second, so without the flag one bad value would fill the
    // log.
    if (!warnedEndDate_)
    {
        warnedEndDate_ = true;
        Engine::Debug::LogWarning(
            Engine::Format("EventEndDate '{0}' is not a date; the world's end date is used", remote));
    }
    return fallback;
}

int PrizeTrackSettings::GetEventPassPrice()
{
    const Data::WorldData* world = CurrentWorld();
    const int fallback = world != nullptr ? world->EventPassPrice : 0;
    const std::string remote = serverSettings_.EventPassGemPrice();
    if (remote.empty())
        return fallback;
    // Zero is accepted as a price. A value such as -5 parses but falls through to the warning,
    // just like text that is no number.
    if (std::optional<std::int32_t> price = Engine::Invariant::TryParseInt32(remote); price && *price >= 0)
        return *price;
    if (!warnedPrice_)
    {
        warnedPrice_ = true;
        Engine::Debug::LogWarning(
            Engine::Format("EventPassGemPrice '{0}' is not a whole number of gems; the world's price is used", remote));
    }
    return fallback;
}

const std::vector<Data::PrizeTrackItem>& PrizeTrackSettings::GetPrizeTrack() const
{
    const Data::WorldData* world = CurrentWorld();
    // The reference points into the world set, so callers may hold it only while that data stays
    // unchanged.
    return world != nullptr ? world->PrizeData.PrizeTrack : NoSteps;
}

} // namespace Zoravel::Game
