/*
 * Drives the shine switch in a small scene with a test double for the remote settings, and checks
 * the enabled flag of the effect itself. One test walks through the combinations of setting and
 * owner, the other makes sure that a destroyed switch no longer reacts.
 */
#include "board/celebrations/ShinyButtonSetting.h"

#include "core/testing/TestRemoteSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/render/ShineEffect.h"

#include <gtest/gtest.h>

#include <optional>

namespace Zoravel::Views::Tests
{
namespace
{

struct ShinyButton
{
    // The shine sits on a child and shineEffect is left empty, so Start has to find it. Construct
    // is called before the step that runs Start, since Start subscribes to the settings only when
    // it has its services.
    ShinyButton()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        remote.emplace(harness);
        Engine::GameObject& button = harness.activeScene().CreateGameObject("WatchAdButton");
        shine = &button.CreateChild("Shine").AddComponent<Engine::ShineEffect>();
        setting = &button.AddComponent<ShinyButtonSetting>();
        setting->Construct({remote->settings()});
        harness.Step();
    }

    Engine::Testing::Harness harness;
    std::optional<Kestrix::Testing::TestRemoteSettings> remote;
    Engine::ShineEffect* shine = nullptr;
    ShinyButtonSetting* setting = nullptr;
};

TEST(ShinyButtonSetting, ShinesOnlyWhileTheRemoteSettingIsOn)
{
    ShinyButton button;
    EXPECT_FALSE(button.shine->enabled()) << "off by default";
    button.setting->SetActive(true);
    EXPECT_FALSE(button.shine->enabled()) << "the owner alone cannot switch it on";

    button.remote->SetAndActivate({{"ShinyRewardedButtons", "true"}});
    EXPECT_TRUE(button.shine->enabled()) << "each update applies the setting";
    button.setting->SetActive(false);
    EXPECT_FALSE(button.shine->enabled());
    button.setting->SetActive(true);
    EXPECT_TRUE(button.shine->enabled());

    button.remote->SetAndActivate({{"ShinyRewardedButtons", "false"}});
    EXPECT_FALSE(button.shine->enabled());
}

TEST(ShinyButtonSetting, StopsFollowingTheSettingOnceDestroyed)
{
    ShinyButton button;
    Engine::Destroy(*button.setting);
    button.harness.Step();
    // Sets a known state first: the effect outlives the destroyed switch, so if it were on after
    // the update, a leftover subscription would have turned it on.
    button.shine->SetEnabled(false);
    button.remote->SetAndActivate({{"ShinyRewardedButtons", "true"}});
    EXPECT_FALSE(button.shine->enabled());
}

} // namespace
} // namespace Zoravel::Views::Tests
