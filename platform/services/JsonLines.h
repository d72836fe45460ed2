#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace Services
{

// Appends the object, with a "time" member (UTC) in front, as one line of a JSON-lines file of
// the local services; the folder is made when missing. A line that cannot be written is lost.
void AppendJsonLine(const std::filesystem::path& file, nlohmann::ordered_json line);

} // namespace Services
