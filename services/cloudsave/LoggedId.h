#pragma once

#include "platform/runtime/Guid.h"

#include <string>
#include <string_view>

namespace Kestrix::CloudSave
{

// A bundle's id as the logs show it: enough to tell bundles apart, not the player's or the
// device's whole id.
inline std::string LoggedId(const Engine::Guid& id)
{
    return id.ToString().substr(0, 8) + "-...";
}

// The same for a cloud file's name, which is a bundle's id as text.
inline std::string LoggedId(std::string_view name)
{
    return std::string(name.substr(0, 8)) + "-...";
}

} // namespace Kestrix::CloudSave
