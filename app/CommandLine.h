#pragma once

#include "platform/engine/SystemLanguage.h"
#include "platform/services/ads/AdNetworkScript.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zoravel::App
{

// What the command line asks of a run of the game.
struct LaunchOptions
{
    // No window: frames as fast as they go (or in real time with realtime). Runs made in code are
    // headless unless told; the command line opens a window unless told --headless.
    bool headless = true;
    // The device's private files, persistent data and preferences live below it.
    std::filesystem::path dataDir;
    // Stop after this much game time; neither: run until the game quits.
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    bool realtime = false;
    // A JSON object of keys and values; the command line refuses a file the run cannot use.
    std::filesystem::path remoteConfigFile;
    // The saved-games account (empty: below the data folder); two data folders given the same one
    // are two devices of one player.
    std::filesystem::path savedGamesDir;
    // The local ad network's script, read from --ad-network FILE.
    Services::AdNetworkScript adNetwork;
    // The local store's script (--store FILE), read when the store is made: one that does not fit
    // is logged and the store runs unscripted.
    std::filesystem::path storeScriptFile;
    std::optional<Engine::SystemLanguage> language;
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    bool agreePrivacy = false;
    // A headless run presses what nobody can: the world chooser's buttons and the first-run
    // tutorial's opening steps. Off: the run's own driver (a test) plays them.
    bool autoplay = true;
    // The outside services' keys (--environment, else $TARNWICK_ENVIRONMENT_FILE); none: the
    // shipped placeholders.
    std::filesystem::path environmentFile;
    // The outside services' data: the cloud storage's folder or web address, the installed apps.
    std::filesystem::path cloudDir;
    std::string cloudUrl;
    std::filesystem::path packagesFile;
    // The links that open the game (--link URL, repeatable, absolute), handed over in order once
    // the game listens for them, and the referral web service's base address (--referral-api URL).
    std::vector<std::string> links;
    std::string referralApi;
    // Web requests: an authority trusted beside the system's, and whether they may reach only this
    // machine (runs made in code, the tests', always; the command line when told).
    std::filesystem::path caFile;
    bool loopbackOnly = true;
    bool log = false;
    bool help = false;
    // The test lab's scenario to play (--test-scenario N, builds with developer tools only).
    std::optional<int> testScenario;
};

// What the build offers on the command line beyond the ordinary options.
struct CommandLineFeatures
{
    // The test lab's scenarios; a build without developer tools refuses --test-scenario.
    bool developerTools = KX_DEVELOPER_TOOLS;
};

// A command line that cannot be followed; the message says why.
class UsageError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// The arguments after the program name. Throws UsageError, whose message names the option.
LaunchOptions ParseCommandLine(std::span<const std::string_view> arguments, CommandLineFeatures features = {});

// A two-letter language code ("de") or an engine language name ("German"), any case.
std::optional<Engine::SystemLanguage> ParseLanguage(std::string_view code);

// The user's data folder for the game: $XDG_DATA_HOME/tarnwick, else ~/.local/share/tarnwick.
std::filesystem::path DefaultDataDir();

extern const char* const Usage;

} // namespace Zoravel::App
