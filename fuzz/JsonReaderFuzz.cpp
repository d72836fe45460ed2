// Feeds arbitrary bytes to the save-form reader, as a record of every kind of field and as the
// game's own global and world records, and to the reader of a local run's remote values file. It
// must never crash or hang, whatever it accepts must write back to a text that reads to the same
// text again, a record it accepts must come out of the range checks of the load within range, and
// the remote values it keeps must be within their size limit.
#include "core/save/PlayerData.h"
#include "core/save/PlayerSettings.h"
#include "core/save/RecordRanges.h"
#include "platform/json/Serializer.h"
#include "platform/services/remoteconfig/RemoteValuesFile.h"
#include "platform/runtime/Enum.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz
{

enum class World
{
    None = -1,
    World1 = 0,
    World2 = 1,
};
KX_ENUM(World, "Zoravel.Game.WorldLoader+WorldId", None, World1, World2)

struct Tile
{
    int Type = 0;
    int ContainerType = 0;
};
KX_JSON_RECORD(Tile, "Zoravel.SaveData.TileData", Type, ContainerType)

struct Lookup
{
    World Where = World::World1;
    int Index = 0;
    auto operator<=>(const Lookup&) const = default;
    static std::string ToText(const Lookup& key)
    {
        return Engine::EnumToString(key.Where) + "-" + std::to_string(key.Index);
    }
    static bool FromText(std::string_view text, Lookup& key)
    {
        const auto dash = text.find('-');
        key.Where = Engine::EnumParse<World>(text.substr(0, dash)).value_or(World::World1);
        key.Index = dash == std::string_view::npos
                        ? 0
                        : Engine::Invariant::TryParseInt32(text.substr(dash + 1)).value_or(0);
        return true;
    }
};
constexpr Json::KeyInfo<Lookup> KxJsonKey(const Lookup*)
{
    return {"Zoravel.Game.AccessoryLookup", &Lookup::ToText, &Lookup::FromText};
}

struct Base
{
    virtual ~Base() = default;
};
struct Count final : Base
{
    std::int64_t StartValue = 0;
};
KX_JSON_RECORD(Count, "Fuzz.Count", StartValue)
struct Span final : Base
{
    Engine::TimeSpan StartValue;
    std::vector<Tile> Tiles;
};
KX_JSON_RECORD(Span, "Fuzz.Span", StartValue, Tiles)
constexpr auto KxJsonSubtypes(const Base*)
{
    return Json::OneOf<Base, Count, Span>("Fuzz.Base");
}

struct Record
{
    bool Flag = false;
    int Small = 0;
    std::int64_t Big = 0;
    float Single = 0;
    double Real = 0;
    std::string Text;
    std::optional<std::string> Maybe;
    World Where = World::None;
    Engine::DateTime When;
    Engine::TimeSpan Length;
    Engine::Guid Id;
    Tile Nested;
    std::unique_ptr<Tile> Optional;
    std::vector<std::string> Names;
    std::vector<World> Worlds;
    std::map<int, Tile> Slots;
    std::map<std::string, std::vector<int>> Lists;
    std::map<World, Engine::DateTime> Times;
    std::map<Lookup, World> Worn;
    std::unique_ptr<Base> One;
    std::map<World, std::unique_ptr<Base>> Many;
};
KX_JSON_RECORD(Record, "Fuzz.Record", Flag, Small, Big, Single, Real, Text, Maybe, Where, When, Length, Id,
               Nested, Optional, Names, Worlds, Slots, Lists, Times, Worn, One, Many)

} // namespace Fuzz

namespace
{

// Whatever the reader accepts writes back to a text that reads to the same text again.
template <class T>
const T* RoundTrip(std::string_view text, std::optional<T>& kept)
{
    auto first = Json::Read<T>(text);
    if (!first.value)
        return nullptr;
    const std::string written = Json::Write(*first.value);
    auto second = Json::Read<T>(written);
    if (!second.value || Json::Write(*second.value) != written)
        std::abort();
    Json::Write(*second.value, Json::Form::Plain);
    kept = std::move(first.value);
    return &*kept;
}

bool Balance(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<Fuzz::Record> record;
    RoundTrip(text, record);

    std::optional<Kestrix::SaveData::PlayerSettings> settings;
    if (RoundTrip(text, settings))
    {
        Kestrix::SaveData::KeepInRange(*settings);
        if (settings->GemBalance < 0 || settings->MergePoints < 0 || !Balance(settings->MTXTotal) ||
            !Engine::EnumName(settings->CurrentWorld()) ||
            settings->CurrentWorld() == Zoravel::Game::WorldId::None)
            std::abort();
        for (const auto& [world, hearts] : settings->CoinBalance)
            if (!Balance(hearts))
                std::abort();
    }
    std::optional<Kestrix::SaveData::PlayerData> world;
    if (RoundTrip(text, world))
    {
        Kestrix::SaveData::KeepInRange(*world);
        if (!Balance(world->CoinBalance) || !Balance(world->IncrementalGrindCurrency) ||
            world->ExperienceLevel < 1 || world->ExperiencePoints < 0 || world->MergeCount < 0)
            std::abort();
    }

    try
    {
        const auto remote = Services::RemoteValuesFile::FromText(text);
        for (const auto& [key, value] : remote.values)
            if (value.size() > Services::RemoteValuesFile::MaxValueBytes)
                std::abort();
    }
    catch (const Services::RemoteValuesFileError&)
    {
        // A file that cannot be used is refused with its reason; nothing else may escape.
    }
    return 0;
}
