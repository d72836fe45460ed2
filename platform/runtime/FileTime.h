#pragma once

#include "platform/runtime/DateTime.h"

#include <filesystem>
#include <optional>

namespace Engine
{

// When the file was last written, in UTC; nothing when it cannot be asked.
std::optional<DateTime> LastWriteTimeUtc(const std::filesystem::path& path);

} // namespace Engine
