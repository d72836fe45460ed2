/*
 * Lays the build's key values over the shipped environments. Apply reads and parses the whole file
 * first and calls Overlay only when that has succeeded, so a rejected file leaves the list
 * untouched. Overlay then finds each environment by name and merges its lists by platform, in
 * place.
 */
#include "core/data/EnvironmentFile.h"

#include "platform/engine/Debug.h"
#include "platform/json/Serializer.h"
#include "platform/runtime/Format.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Kestrix::Config
{
namespace
{

// Entries of one list by platform: the first of that platform is replaced, others join the end.
template <class Entry>
void OverlayEntries(std::vector<Entry>& shipped, const std::vector<Entry>& given)
{
    // The whole entry is replaced, so a field the file leaves out falls to its default. Shipped
    // [Android a, Android b, iOS c] with Android x given becomes [x, b, c].
    for (const Entry& entry : given)
    {
        bool replaced = false;
        for (Entry& existing : shipped)
        {
            if (existing.Platform == entry.Platform)
            {
                existing = entry;
                replaced = true;
                // Stopping here matches the lookups, which also take the first entry of a
                // platform.
                break;
            }
        }
        if (!replaced)
            shipped.push_back(entry);
    }
}

void Unreadable(const std::filesystem::path& file, std::string_view why)
{
    // The reason never quotes the file's text: it holds keys.
    Engine::Debug::LogWarning(Engine::Format(
        "The environment file {0} {1}; the shipped placeholders stay", file.string(), why));
}

} // namespace

void EnvironmentFile::Overlay(std::vector<EnvironmentConfig>& environments, const EnvironmentFile& overlay)
{
    for (const EnvironmentConfig& given : overlay.EnvironmentConfigs)
    {
        EnvironmentConfig* target = nullptr;
        for (EnvironmentConfig& environment : environments)
        {
            // Case counts: "Prod" does not find "prod".
            if (environment.EnvironmentName == given.EnvironmentName)
            {
                target = &environment;
                break;
            }
        }
        if (target == nullptr)
        {
            Engine::Debug::LogWarning(Engine::Format(
                "The environment file names the environment {0}, which the game data does not list",
                given.EnvironmentName));
            continue;
        }
        OverlayEntries(target->AnalyticsConfigs, given.AnalyticsConfigs);
        OverlayEntries(target->CrashReportConfigs, given.CrashReportConfigs);
        OverlayEntries(target->PushConfigs, given.PushConfigs);
        OverlayEntries(target->AdMediationConfigs, given.AdMediationConfigs);
        OverlayEntries(target->AttributionConfigs, given.AttributionConfigs);
        // An empty key means not given, so the file cannot clear a shipped one.
        if (!given.SurveyTokenKey.empty())
            target->SurveyTokenKey = given.SurveyTokenKey;
    }
}

void EnvironmentFile::Apply(std::vector<EnvironmentConfig>& environments, const std::filesystem::path& file)
{
    std::error_code error;
    // This overload reports a missing file through error instead of throwing, and the size is
    // known before any text is loaded.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
    {
        Unreadable(file, "cannot be read");
        return;
    }
    if (size > MaxBytes)
    {
        Unreadable(file, "is too large");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end-of-file bit, which is the case caught here.
    if (!in && !in.eof())
    {
        Unreadable(file, "cannot be read");
        return;
    }
    EnvironmentFile overlay;
    std::string reason;
    // Parsing fills a separate object, so a half-read file never reaches environments. The reason
    // is kept out of the log.
    if (!Json::ReadInto(text, overlay, reason))
    {
        Unreadable(file, "is not a list of environment configurations");
        return;
    }
    Overlay(environments, overlay);
}

} // namespace Kestrix::Config
