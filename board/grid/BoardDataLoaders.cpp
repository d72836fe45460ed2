/*
 * Teaches the asset loaders to turn the text of a "json" asset into a shared GridDescription,
 * throwing when the text yields none.
 */
#include "board/grid/BoardDataLoaders.h"

#include "board/grid/GridDescription.h"
#include "core/data/worlds/ValueCodecs.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/json/Serializer.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Zoravel::Game
{

void RegisterBoardDataLoaders(Engine::AssetLoaders& loaders)
{
    loaders.Register<GridDescription>(
        "json",
        [](const std::string& text)
        {
            Json::ReadResult<GridDescription> read = Json::Read<GridDescription>(text);
            // A missing value need not be a failed read: without an error to pass on, the message
            // is the fixed one.
            if (!read.value)
                throw std::runtime_error(read.Failed() ? read.error : "the file is empty");
            return std::make_shared<GridDescription>(std::move(*read.value));
        });
}

} // namespace Zoravel::Game
