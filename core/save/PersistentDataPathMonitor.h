#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"

#include <string>

namespace Engine
{
class Application;
class PlayerPrefs;
} // namespace Engine

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{

// At start, compares the engine's persistent-data folder with the one stored in the preference
// "PersistentDataPath" last time, and reports a change once with the "DataPathChanged" event.
class PersistentDataPathMonitor final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Analytics::IAnalyticsProvider&, Engine::Application&, Engine::PlayerPrefs&>;

    PersistentDataPathMonitor(Analytics::IAnalyticsProvider& analytics, Engine::Application& application,
                              Engine::PlayerPrefs& prefs);

    void Initialize() override;

    std::string GetStoredSavePath() const;
    // Stores the folder and flushes the preferences.
    void SetStoredSavePath(const std::string& path);

private:
    Analytics::IAnalyticsProvider& analytics_;
    Engine::Application& application_;
    Engine::PlayerPrefs& prefs_;
};

} // namespace Kestrix::SaveData
