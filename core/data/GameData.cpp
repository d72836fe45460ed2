/*
 * Finds entries of the game data by name or id, and teaches the engine's asset loaders to build
 * the data from JSON. The lookups scan their lists in order and hand out references or pointers
 * into the GameData object, so a result holds only while that object lives and its lists stay
 * unchanged.
 */
#include "core/data/GameData.h"

#include "platform/engine/AssetLoaders.h"
#include "platform/json/Serializer.h"

#include <memory>
#include <stdexcept>

namespace Zoravel::Data
{

const Kestrix::Config::EnvironmentConfig& GameData::GetEnvironmentConfig(std::string_view env) const
{
    for (const auto& config : EnvironmentConfigs)
        if (config.EnvironmentName == env)
            return config;
    throw std::out_of_range("No environment config found with name: " + std::string(env));
}

const Kestrix::Config::EnvironmentConfig& GameData::GetEnvironmentConfig() const
{
    // There is no fallback: without an environment spelled exactly this way the call throws.
    return GetEnvironmentConfig("prod");
}

const Kestrix::Data::BoostData& GameData::GetBoostData(std::string_view name) const
{
    // Sharing the scan makes both lookups pick the same boost when a name occurs twice.
    if (const Kestrix::Data::BoostData* boost = FindBoostData(name))
        return *boost;
    throw std::out_of_range("No boost found with id: " + std::string(name));
}

const Kestrix::Data::BoostData* GameData::FindBoostData(std::string_view name) const
{
    for (const auto& boost : Boosts)
        if (boost.Name == name)
            return &boost;
    return nullptr;
}

const AccessoryData* GameData::GetAccessoryData(AccessoryId id) const
{
    for (const auto& accessory : Accessories)
        if (accessory.Id == id)
            return &accessory;
    return nullptr;
}

void RegisterGameDataLoader(Engine::AssetLoaders& loaders)
{
    loaders.Register<GameData>("json",
                               [](const std::string& text)
                               {
                                   // Starts from the class's defaults, which members absent from
                                   // the JSON keep.
                                   auto data = std::make_shared<GameData>();
                                   std::string error;
                                   // Throwing here keeps a half-read object from being returned. A
                                   // failure that comes with no reason is reported as "no
                                   // content".
                                   if (!Json::ReadInto(text, *data, error))
                                       throw std::runtime_error("The game data could not be read: " +
                                                                (error.empty() ? "no content" : error));
                                   return data;
                               });
}

} // namespace Zoravel::Data
