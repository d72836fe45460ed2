#include "app/GameHost.h"

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/testing/TempFolder.h"
#include "platform/window/WindowFrontEnd.h"

#include <gtest/gtest.h>

namespace Zoravel::App
{
namespace
{

TEST(OnScreenGameTest, TheGameRunsInAWindowUntilItQuits)
{
    if (!Engine::WindowFrontEnd::DisplayAvailable())
        GTEST_SKIP() << "no display";
    Engine::Testing::TempFolder data;
    LaunchOptions options;
    options.dataDir = data.path();
    options.agreePrivacy = true;
    options.seconds = 600.0;
    GameHost game(options, KX_ASSETS_DIR);
    ASSERT_NE(game.window(), nullptr);
    EXPECT_FALSE(game.headless());
    for (int i = 0; i < 120; ++i)
        ASSERT_TRUE(game.window()->RunFrame(1.0 / 60.0));
    EXPECT_EQ(game.runtime().time().frameCount(), 120);
    // The screen's picture can be taken, at the window's size.
    const auto shot = game.window()->CaptureWindow();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), game.window()->letterbox().outputWidth());

    int quits = 0;
    Engine::ScopedConnection quitting = game.runtime().application().quitting().Add([&quits] { ++quits; });
    // Asked to quit (as closing the window does), the run ends at once, long before its ten
    // minutes, with the quit events.
    game.runtime().application().Quit();
    EXPECT_EQ(game.Run(), 0);
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace Zoravel::App
