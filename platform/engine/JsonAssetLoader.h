#pragma once

#include "platform/engine/AssetLoaders.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace Engine
{

// Registers a loader for records read from JSON files ("<path>.json" under Resources).
template <class T>
void RegisterJsonLoader(AssetLoaders& loaders, std::function<T(const nlohmann::ordered_json&)> read)
{
    loaders.Register<T>("json", [read = std::move(read)](const std::string& text)
                        { return std::make_shared<T>(read(nlohmann::ordered_json::parse(text))); });
}

} // namespace Engine
