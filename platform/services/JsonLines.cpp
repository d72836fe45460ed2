/*
 * Builds a copy of the object with the time first, then appends it to the file as a single line.
 */
#include "platform/services/JsonLines.h"

#include "platform/json/ValueText.h"
#include "platform/runtime/DateTime.h"

#include <fstream>
#include <system_error>

namespace Services
{

void AppendJsonLine(const std::filesystem::path& file, nlohmann::ordered_json line)
{
    std::string time;
    Json::AppendDate(time, Engine::DateTime::UtcNow());
    // Insertion order is kept, so the time comes first; a "time" member in the line itself would
    // replace its value.
    nlohmann::ordered_json stamped;
    stamped["time"] = time;
    for (auto& [key, value] : line.items())
        stamped[key] = std::move(value);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    // Invalid UTF-8 is replaced here, where the default handler would throw.
    out << stamped.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace Services
