#pragma once

#include "core/cloudsave/CloudSaveBundle.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kestrix::CloudSave
{

// Whether a downloaded bundle may replace the save files. Every file name must be the plain name
// of a file of the save map (key → full path: the worlds, "Achievements", "Settings"), and every
// text must read as the record that file holds, with the reader the save managers use (its
// closed list of "$type" names). The answer is the reason for refusing the whole bundle, or
// nothing when it may be restored.
std::optional<std::string> RestoreRefusal(const CloudSaveBundle& bundle,
                                          const std::vector<std::pair<std::string, std::string>>& saveMap);

} // namespace Kestrix::CloudSave
