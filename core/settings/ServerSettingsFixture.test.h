#pragma once

#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

namespace Kestrix::Util::Tests
{

// The remote settings on their own object, injected with fakes and started (defaults handed
// over); analytics is not ready yet, so no fetch has begun.
class ServerSettingsFixture : public ::testing::Test
{
protected:
    ServerSettingsFixture()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        settings = &harness.activeScene()
                        .CreateGameObject("FirebaseServerSettings")
                        .AddComponent<FirebaseServerSettings>();
        settings->Construct(analytics, lifecycle, remoteConfig, nullptr);
        harness.Step();
    }

    // Lets analytics become ready and runs one fetch through to its activation.
    void FetchAndActivate(bool fetchSucceeds = true)
    {
        analytics.ready = true;
        ASSERT_TRUE(harness.StepUntil([&] { return remoteConfig.pendingFetches() > 0; }, 5));
        remoteConfig.CompleteFetch(fetchSucceeds);
        harness.Step(2);
    }

    Engine::Testing::FakeRemoteConfig remoteConfig;
    Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Engine::Testing::Harness harness;
    FirebaseServerSettings* settings = nullptr;
};

} // namespace Kestrix::Util::Tests
