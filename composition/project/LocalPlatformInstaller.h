#pragma once

#include "platform/di/Installer.h"
#include "platform/services/ads/AdNetworkScript.h"
#include "platform/services/store/StoreScript.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Services
{
class IClipboard;
}

namespace Engine
{
class EventSystem;
class Runtime;
} // namespace Engine

namespace Zoravel::Installer
{

// What a local run is given from outside: the remote-configuration file, where the outside
// services' data lives, and the answers that screens without a player give.
struct LocalRunOptions
{
    std::filesystem::path remoteConfigFile;
    // The saved-games account; empty: "saved-games" below the run's services folder.
    std::filesystem::path savedGamesFolder;
    // The local ad network's behaviour; by default every load fills and every advert plays out.
    ::Services::AdNetworkScript adNetwork;
    // The local store's behaviour: the script given, else the file (one that does not fit is
    // logged and the store runs unscripted), else every purchase is granted.
    std::optional<::Services::StoreScript> storeScript;
    std::filesystem::path storeScriptFile;
    // The privacy screen agrees for the player in its first frame.
    bool agreePrivacy = false;
    // Web requests: an authority trusted beside the system's, and whether only this machine may
    // be reached.
    std::filesystem::path caFile;
    bool loopbackOnly = false;
    // The cloud storage's buckets: folders below cloudDir (by default "<data root>/services/cloud"),
    // or paths below the web address cloudUrl when one is given.
    std::filesystem::path cloudDir;
    std::string cloudUrl;
    // The installed apps, one package name a line; none: no app is installed.
    std::filesystem::path packagesFile;
    // Nobody can press the start screen's buttons, so the test runner's autoplay does.
    bool autoplay = false;
    // The test lab's scenario to play (builds with developer tools); none: an ordinary run.
    std::optional<int> testScenario;
    // The links that open the game, in order, once it listens for them (absolute URIs).
    std::vector<std::string> links;
    // The referral web service's base address; empty: none.
    std::string referralApi;
    // The desktop's clipboard of a run with a window; none: one in memory.
    ::Services::IClipboard* systemClipboard = nullptr;
};

// The first installer of the project container: the engine's parts and the local implementations
// of the outside services (files below "<data root>/services"), which the game's services are
// built from. It owns the local services, so they live as long as the project container.
class LocalPlatformInstaller final : public Di::Installer
{
public:
    // events: the run's pointer input, which the front end feeds.
    LocalPlatformInstaller(Engine::Runtime& runtime, Engine::EventSystem& events, LocalRunOptions options);
    ~LocalPlatformInstaller() override;

    void InstallBindings(Di::Container& container) override;

private:
    struct Services;

    Engine::Runtime& runtime_;
    Engine::EventSystem& events_;
    LocalRunOptions options_;
    std::unique_ptr<Services> services_;
};

} // namespace Zoravel::Installer
