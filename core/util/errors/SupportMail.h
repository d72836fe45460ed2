#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{
class Guid;
}

namespace Kestrix::Util
{

// The pre-filled support mail of the fatal-error screen: a subject with the incident id and a
// body with what the player should describe and a block of facts about the save folder.
struct SupportMail
{
    static std::string Subject(const Engine::Guid& incidentId);
    static std::string Body(const std::filesystem::path& saveFolder, std::string_view version);
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string Link(std::string_view address, std::string_view subject, std::string_view body);

    // URL escaping of the UTF-8 bytes: control and non-ASCII bytes and the URL's reserved
    // characters as "%" and two lowercase hex digits, spaces as "%20".
    static std::string Escape(std::string_view text);

    // "{0}, {1}": the sizes in bytes of the file and of its ".tmp" copy, -1 for a missing one.
    static std::string FileSizes(const std::filesystem::path& folder, std::string_view name);
    // The whole text of the file, "none" when it does not exist, "except" when it cannot be read.
    static std::string FileContent(const std::filesystem::path& folder, std::string_view name);
    // Writes, flushes to the device and deletes "test.file"; false when any step fails.
    static bool WriteTest(const std::filesystem::path& folder);
};

} // namespace Kestrix::Util
