#pragma once

#include "core/data/PrizeTrackItem.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "platform/runtime/DateTime.h"

#include <vector>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Data
{
struct WorldData;
struct WorldSet;
} // namespace Zoravel::Data

namespace Zoravel::Game
{

// What the current event world's party pass is: its end, its price and its steps. The remote
// settings override the world data's end and price; a remote text that is not a date or not a
// whole number reads as the world data's value, with one warning per settings update.
class PrizeTrackSettings
{
public:
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, const Data::WorldSet&, Kestrix::SaveData::ISaveManager&>;
    PrizeTrackSettings(Kestrix::Util::IServerSettings& serverSettings, const Data::WorldSet& worldSet,
                       Kestrix::SaveData::ISaveManager& saveManager);

    // The current world's data, or null when the world set has none.
    const Data::WorldData* CurrentWorld() const;
    bool IsEventWorld() const;
    // By the device's clock.
    Engine::DateTime GetEventEndDate();
    int GetEventPassPrice();
    // The current world's steps; none for a world without prize data.
    const std::vector<Data::PrizeTrackItem>& GetPrizeTrack() const;

private:
    Kestrix::Util::IServerSettings& serverSettings_;
    const Data::WorldSet& worldSet_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    bool warnedEndDate_ = false;
    bool warnedPrice_ = false;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::Game
