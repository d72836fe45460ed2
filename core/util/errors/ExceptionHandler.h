#pragma once

#include "core/util/errors/IExceptionHandler.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "platform/engine/LogType.h"

#include <exception>
#include <string>

namespace Engine
{
class Runtime;
struct SceneStartFailure;
} // namespace Engine

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class CoreSettings;
namespace Record
{
template <class T>
class ISaveManager;
}
} // namespace Kestrix::SaveData

namespace Services
{
class ICrashReporter;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Kestrix::Util
{

// Sends failures to the crash log: error, assert and exception log messages, low-memory
// warnings (also counted in the session data), unhandled exceptions of the plain
// std::runtime_error type, and the exceptions features report. A record that cannot load ends
// in the "Error" scene with a new incident id; analytics hears of it only when the player has
// agreed to the privacy policy. So does a scene that cannot be built (its container failed),
// unless it is the "Error" scene itself: then the run ends.
class ExceptionHandler final : public IExceptionHandler
{
public:
    using Interfaces = Di::Implements<IExceptionHandler>;
    using Inject =
        Di::Deps<Engine::Runtime&, Analytics::IAnalyticsProvider&, Zoravel::SessionData::IPlayerSessionData&,
                 SaveData::Record::ISaveManager<SaveData::CoreSettings>&, Services::ICrashReporter&>;

    ExceptionHandler(Engine::Runtime& runtime, Analytics::IAnalyticsProvider& analytics,
                     Zoravel::SessionData::IPlayerSessionData& sessionData,
                     SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                     Services::ICrashReporter& crashReporter);

    // The fatal-error scene's name.
    static constexpr const char* ErrorSceneName = "Error";

    void FatalErrorScreen(const std::string& reason, const std::string& message) override;
    void LogException(const std::string& condition, const std::exception& x) override;

private:
    void OnLowMemory();
    void OnLogMessage(const std::string& condition, const std::string& stackTrace, Engine::LogType type);
    void OnUnhandledException(std::exception_ptr exception);
    void OnSceneStartFailed(Engine::SceneStartFailure& failure);

    Engine::Runtime& runtime_;
    Analytics::IAnalyticsProvider& analytics_;
    Zoravel::SessionData::IPlayerSessionData& sessionData_;
    SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings_;
    Services::ICrashReporter& crashReporter_;
    Engine::ScopedConnection lowMemory_;
    Engine::ScopedConnection logMessages_;
    Engine::ScopedConnection unhandled_;
    Engine::ScopedConnection sceneStartFailed_;
};

} // namespace Kestrix::Util
