#pragma once

#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "platform/testing/FakeRemoteConfig.h"

#include <map>
#include <string>

namespace Engine::Testing
{
class Harness;
}

namespace Kestrix::Testing
{

// The real remote settings over a scripted remote configuration, on an object of their own in
// the harness's active scene: every key reads its built-in default until SetAndActivate hands
// the "server" some values and runs one fetch and its activation through.
class TestRemoteSettings
{
public:
    explicit TestRemoteSettings(Engine::Testing::Harness& harness);
    TestRemoteSettings(const TestRemoteSettings&) = delete;
    TestRemoteSettings& operator=(const TestRemoteSettings&) = delete;

    Util::IServerSettings& settings() { return *settings_; }

    // Key to text; the first call lets analytics become ready, later ones resume the app, either
    // of which starts a fetch.
    void SetAndActivate(const std::map<std::string, std::string>& values);

    Engine::Testing::FakeRemoteConfig remoteConfig;
    Analytics::FakeAnalyticsProvider analytics;
    FakeApplicationLifecycle lifecycle;

private:
    Engine::Testing::Harness& harness_;
    Util::FirebaseServerSettings* settings_ = nullptr;
};

} // namespace Kestrix::Testing
