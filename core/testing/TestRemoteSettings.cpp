/*
 * Runs the real settings component on fakes and carries one fetch per SetAndActivate call from
 * trigger to activation. The server values are set before the trigger, so the fetch finds them.
 */
#include "core/testing/TestRemoteSettings.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <stdexcept>

namespace Kestrix::Testing
{

TestRemoteSettings::TestRemoteSettings(Engine::Testing::Harness& harness) : harness_(harness)
{
    settings_ = &harness.activeScene()
                     .CreateGameObject("FirebaseServerSettings")
                     .AddComponent<Util::FirebaseServerSettings>();
    settings_->Construct(analytics, lifecycle, remoteConfig, nullptr);
    harness.Step();
}

void TestRemoteSettings::SetAndActivate(const std::map<std::string, std::string>& values)
{
    for (const auto& [key, text] : values)
        remoteConfig.SetServerValue(key, text);
    // Readiness can trigger a fetch just once, so later calls pause and resume the app instead.
    if (analytics.ready)
    {
        lifecycle.paused.Invoke(true);
        lifecycle.paused.Invoke(false);
    }
    analytics.ready = true;
    // The fetch may take some steps to start; completing it before then would leave nothing to
    // complete.
    if (!harness_.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 5))
        throw std::logic_error("the remote settings started no fetch");
    remoteConfig.CompleteFetch(true);
    harness_.Step(2);
}

} // namespace Kestrix::Testing
