/*
 * Turns the program's arguments into LaunchOptions in one pass from left to right, each option
 * that needs a value taking the argument after it. Numbers, languages, URLs and some files are
 * checked on the way, and the first problem ends the parse with a UsageError that names the
 * option. Conflicts between options are checked after the pass, when their order no longer
 * matters. Last, a missing data folder or environment file is filled in from environment
 * variables.
 */
#include "app/CommandLine.h"

#include "platform/runtime/Uri.h"
#include "platform/services/remoteconfig/RemoteValuesFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace Zoravel::App
{

// The adjacent literals join into one string, closed by the lone semicolon after the #endif. The
// last option is listed by a compile-time switch, whereas the parser accepts it by
// features.developerTools, so the two have to be kept in step.
const char* const Usage =
    "usage: tarnwick [--headless] [--data-dir DIR] [--frames N | --seconds S] [--realtime]\n"
    "                [--remote-config FILE] [--lang CODE] [--screen WxH] [--agree-privacy] [--log]\n"
    "                [--environment FILE] [--cloud-dir DIR | --cloud-url URL] [--packages FILE]\n"
    "                [--ca-file FILE] [--loopback-only] [--ad-network FILE] [--store FILE] [--saved-games DIR]\n"
    "                [--link URL]... [--referral-api URL]\n"
#if KX_DEVELOPER_TOOLS
    "                [--test-scenario N]\n"
#endif
    ;

namespace
{

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which bytes above 127 can be as plain char.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The whole text has to be the number: "12x" stops before the end and is refused, as are "", "
// 12", "+12" and a value too large for T. A minus sign is accepted for signed types, so callers
// check the range themselves.
template <class T>
T ParseNumber(std::string_view option, std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end)
        throw UsageError(std::string(option) + " needs a number, not '" + std::string(text) + "'");
    return value;
}

// At 60 frames a second this gives 6e16 frames, far below the 9.2e18 that a signed 64-bit count
// can hold.
constexpr double MaxSeconds = 1e15;

// A values file the run could not use is refused now, rather than failing every fetch unseen.
void CheckRemoteValues(const std::filesystem::path& file)
{
    try
    {
        // The values read are dropped; the call is made for the exception it may throw.
        Services::RemoteValuesFile::Read(file);
    }
    catch (const Services::RemoteValuesFileError& e)
    {
        // Rethrown as a UsageError, so a bad file is reported like any other bad argument.
        throw UsageError("--remote-config '" + file.string() + "': " + e.what());
    }
}

} // namespace

// Tries the two-letter codes first and then the names of the enum, both without regard to case, so
// "DE" and "german" give the same language. The text is compared whole: "en-US" is not shortened
// to "en". No match gives nullopt, and the caller words the error.
std::optional<Engine::SystemLanguage> ParseLanguage(std::string_view code)
{
    using Engine::SystemLanguage;
    // Codes have to be lower case here, because they are compared with the lowered input.
    static constexpr std::pair<std::string_view, SystemLanguage> codes[] = {
        {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
        {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
        {"hi", SystemLanguage::Hindi},
    };
    const std::string lower = Lower(code);
    for (const auto& [iso, language] : codes)
        if (lower == iso)
            return language;
    // Relies on the enum running without gaps from 0 to Unknown as its last value; a language
    // placed after Unknown would not be found by name.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i)
    {
        const auto language = static_cast<SystemLanguage>(i);
        if (Lower(Engine::ToString(language)) == lower)
            return language;
    }
    return std::nullopt;
}

// The arguments must not include the program's name, since the first is already read as an option.
// When an option is repeated the last value wins, except for --link, which collects them. --help
// only sets a flag, so a mistake after it still throws.
LaunchOptions ParseCommandLine(std::span<const std::string_view> arguments, CommandLineFeatures features)
{
    LaunchOptions options;
    // Set here so that a command-line run is windowed and not limited to loopback unless asked,
    // whatever LaunchOptions starts with.
    options.headless = false;
    options.loopbackOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string_view option = arguments[i];
        // Moves the shared index on, so call it once for each value: a second call would take the
        // next option. The argument is taken as it stands, even if it begins with dashes.
        auto value = [&]() -> std::string_view
        {
            if (i + 1 >= arguments.size())
                throw UsageError(std::string(option) + " needs a value");
            return arguments[++i];
        };
        if (option == "--headless")
            options.headless = true;
        else if (option == "--data-dir")
        {
            // Empty text is refused because an empty dataDir later means that no folder was given.
            options.dataDir = std::string(value());
            if (options.dataDir.empty())
                throw UsageError("--data-dir needs a folder, not empty text");
        }
        else if (option == "--frames")
        {
            options.frames = ParseNumber<std::int64_t>(option, value());
            if (*options.frames <= 0)
                throw UsageError("--frames needs a positive number");
        }
        else if (option == "--seconds")
        {
            const std::string_view text = value();
            // from_chars also reads "inf" and "nan". The range below is tested as a negated
            // "inside", so NaN, for which every comparison is false, is refused as well.
            options.seconds = ParseNumber<double>(option, text);
            // Infinity would run for ever, and the frame count must fit.
            if (!(*options.seconds > 0.0 && *options.seconds <= MaxSeconds))
                throw UsageError("--seconds needs a positive number of at most 1e15, not '" +
                                 std::string(text) + "'");
        }
        else if (option == "--realtime")
            options.realtime = true;
        else if (option == "--remote-config")
        {
            options.remoteConfigFile = std::string(value());
            CheckRemoteValues(options.remoteConfigFile);
        }
        else if (option == "--ad-network")
        {
            try
            {
                // The script is loaded during the parse and kept in its loaded form, whereas
                // --store keeps just the file's path.
                options.adNetwork = Services::AdNetworkScript::Load(std::string(value()));
            }
            catch (const Services::AdNetworkScriptError& e)
            {
                throw UsageError(std::string("--ad-network: ") + e.what());
            }
        }
        else if (option == "--store")
            options.storeScriptFile = std::string(value());
        else if (option == "--lang")
        {
            const std::string_view code = value();
            options.language = ParseLanguage(code);
            if (!options.language)
                throw UsageError("--lang: unknown language '" + std::string(code) + "'");
        }
        else if (option == "--screen")
        {
            const std::string_view size = value();
            const auto x = size.find_first_of("xX");
            if (x == std::string_view::npos)
                throw UsageError("--screen needs WIDTHxHEIGHT, not '" + std::string(size) + "'");
            // For "1280x720" the separator is at index 4, giving "1280" and "720". A missing side
            // is empty text and fails as a number, and so does the "720x2" left over from
            // "1280x720x2".
            options.screenWidth = ParseNumber<int>(option, size.substr(0, x));
            options.screenHeight = ParseNumber<int>(option, size.substr(x + 1));
            if (*options.screenWidth <= 0 || *options.screenHeight <= 0)
                throw UsageError("--screen needs a positive size");
        }
        else if (option == "--saved-games")
            options.savedGamesDir = std::string(value());
        else if (option == "--agree-privacy")
            options.agreePrivacy = true;
        else if (option == "--log")
            options.log = true;
        else if (option == "--environment")
            options.environmentFile = std::string(value());
        else if (option == "--cloud-dir")
            options.cloudDir = std::string(value());
        else if (option == "--cloud-url")
            options.cloudUrl = std::string(value());
        else if (option == "--packages")
            options.packagesFile = std::string(value());
        else if (option == "--link")
        {
            const std::string_view link = value();
            // The parsed URI serves only as a check; the text is stored as it was typed.
            if (!Engine::Uri::TryCreate(link))
                throw UsageError("--link needs an absolute URL, not '" + std::string(link) + "'");
            options.links.emplace_back(link);
        }
        else if (option == "--referral-api")
        {
            const std::string_view api = value();
            if (!Engine::Uri::TryCreate(api))
                throw UsageError("--referral-api needs an absolute URL, not '" + std::string(api) + "'");
            options.referralApi = std::string(api);
        }
        else if (option == "--ca-file")
            options.caFile = std::string(value());
        else if (option == "--loopback-only")
            options.loopbackOnly = true;
        else if (option == "--test-scenario" && features.developerTools)
        {
            // Reached only when features.developerTools is set; otherwise the option falls through
            // to the unknown-option error.
            options.testScenario = ParseNumber<int>(option, value());
            if (*options.testScenario <= 0)
                throw UsageError("--test-scenario needs a positive number");
        }
        else if (option == "--help" || option == "-h")
            options.help = true;
        else
            throw UsageError("unknown option '" + std::string(option) + "'");
    }
    if (options.frames && options.seconds)
        throw UsageError("give --frames or --seconds, not both");
    if (!options.cloudDir.empty() && !options.cloudUrl.empty())
        throw UsageError("give --cloud-dir or --cloud-url, not both");
    if (options.dataDir.empty())
        options.dataDir = DefaultDataDir();
    // The command line takes precedence over the variable, and a variable that is set but empty
    // counts as not set.
    if (options.environmentFile.empty())
        if (const char* file = std::getenv("TARNWICK_ENVIRONMENT_FILE"); file != nullptr && *file != '\0')
            options.environmentFile = file;
    return options;
}

// Takes the first that applies: XDG_DATA_HOME, then HOME, then the current folder. With only
// HOME=/home/me set, the result is /home/me/.local/share/tarnwick. The path is just put together
// here; no folder is created.
std::filesystem::path DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "tarnwick";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "tarnwick";
    return std::filesystem::current_path() / "tarnwick-data";
}

} // namespace Zoravel::App
