/*
 * Teaches the asset loaders to turn JSON text into shared world, animal and sprite sets. One
 * template builds the reader for each type, so all three treat bad input alike: they throw.
 */
#include "core/data/worlds/WorldDataLoaders.h"

#include "core/data/worlds/AnimalSet.h"
#include "core/data/worlds/SpriteSet.h"
#include "core/data/worlds/ValueCodecs.h"
#include "core/data/worlds/WorldSet.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/json/Serializer.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Zoravel::Data
{
namespace
{

template <class T>
void RegisterJson(Engine::AssetLoaders& loaders)
{
    loaders.Register<T>("json",
                        [](const std::string& text)
                        {
                            Json::ReadResult<T> read = Json::Read<T>(text);
                            // A read may yield no value without having failed; there is then no
                            // reader error to pass on, so the message is supplied here.
                            if (!read.value)
                                throw std::runtime_error(read.Failed() ? read.error : "the file is empty");
                            return std::make_shared<T>(std::move(*read.value));
                        });
}

} // namespace

void RegisterWorldDataLoaders(Engine::AssetLoaders& loaders)
{
    RegisterJson<WorldSet>(loaders);
    RegisterJson<AnimalSet>(loaders);
    RegisterJson<Kestrix::Data::SpriteSet>(loaders);
}

} // namespace Zoravel::Data
