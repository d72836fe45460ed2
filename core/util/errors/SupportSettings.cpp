/*
 * Registers a JSON loader for the settings unless their type already has one; a missing
 * "SupportAddress" key gives an empty address, not an error.
 */
#include "core/util/errors/SupportSettings.h"

#include "platform/engine/AssetLoaders.h"
#include "platform/engine/JsonAssetLoader.h"

namespace Kestrix::Util
{

void SupportSettings::RegisterLoader(Engine::AssetLoaders& loaders)
{
    if (loaders.Has(typeid(SupportSettings)))
        return;
    Engine::RegisterJsonLoader<SupportSettings>(
        loaders, [](const nlohmann::ordered_json& json)
        { return SupportSettings{json.value("SupportAddress", std::string())}; });
}

} // namespace Kestrix::Util
