/*
 * Registers how a SocialSettings is built from its JSON asset, with the type itself as the key
 * that shows whether a loader is already there.
 */
#include "services/screens/SocialSettings.h"

#include "platform/engine/AssetLoaders.h"
#include "platform/engine/JsonAssetLoader.h"

namespace Kestrix::Views
{

void SocialSettings::RegisterLoader(Engine::AssetLoaders& loaders)
{
    if (loaders.Has(typeid(SocialSettings)))
        return;
    Engine::RegisterJsonLoader<SocialSettings>(loaders,
                                               [](const nlohmann::ordered_json& json)
                                               {
                                                   // A missing key gives an empty string, while a value
                                                   // that is not text makes the JSON library throw.
                                                   const auto text = [&json](const char* name)
                                                   { return json.value(name, std::string()); };
                                                   // The values are matched by position, so their order
                                                   // must follow the fields of the struct.
                                                   return SocialSettings{text("FacebookPageId"), text("TwitterAccount"),
                                                                         text("InstagramAccount")};
                                               });
}

} // namespace Kestrix::Views
