#include "app/HeadlessGame.test.h"
#include "board/hud/TopBarView.h"
#include "core/util/ads/AdSignals.h"
#include "monetisation/ads/BannerPositionController.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Zoravel::App
{
namespace
{

using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;

// On a screen with a notch of 120 pixels the bar rests half the notch below its base position of
// 25; a banner's height change moves it down by the whole notch (whatever the height), and the
// banner's hiding brings it back to rest. Both reach the bar through the scene's banner controller.
TEST(HudPlay, TheTopBarMovesBelowABannerAndBackWhenItHides)
{
    Testing::HeadlessGame game;
    game.Start();
    Engine::Device& device = game.game->runtime().device();
    device.SetSafeArea({0.0f, 0.0f, static_cast<float>(device.screenWidth()),
                        static_cast<float>(device.screenHeight()) - 120.0f});
    ASSERT_TRUE(game.StepUntilScene("Main", 1200));
    game.Step(5);
    Di::Container& world = *game.SceneContainer();
    auto& bar = world.Resolve<Views::TopBarView>();
    const auto* canvas = bar.transform().parent()->gameObject().GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float notch = 120.0f / canvas->scaleFactor();
    auto position = [&] { return Engine::UI::RectTransform::Of(bar.gameObject()).anchoredPosition(); };
    EXPECT_NEAR(position().y, 25.0f - notch / 2.0f, 1e-3f);

    auto& bus = world.Resolve<Di::SignalBus>();
    bus.Fire(AdSignals::BannerHeightChanged{150.0f});
    EXPECT_NEAR(position().y, 25.0f - notch / 2.0f - notch, 1e-3f);
    EXPECT_EQ(position().x, 0.0f);
    bus.Fire(AdSignals::BannerHeightChanged{90.0f});
    EXPECT_NEAR(position().y, 25.0f - notch / 2.0f - notch, 1e-3f) << "raised first, so never lower twice";
    // The controller hides the banner (here by its debug toggle) and raises the bar.
    auto& banner = world.Resolve<Kestrix::Util::Ads::BannerPositionController>();
    if (!banner.IsBannerShowing())
        banner.ToggleBanner();
    banner.ToggleBanner();
    ASSERT_FALSE(banner.IsBannerShowing());
    EXPECT_NEAR(position().y, 25.0f - notch / 2.0f, 1e-3f);
}

} // namespace
} // namespace Zoravel::App
