#include "board/hud/ViewportAnchor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

namespace Zoravel::Game
{
namespace
{

// On the 1080 x 1920 screen: a camera of orthographic size 960 sees 1080 x 1920 world units.
TEST(ViewportAnchorTest, StaysAtItsViewPointAndScreenSizeAsTheCameraMovesAndZooms)
{
    Engine::Testing::Harness harness;
    Engine::Scene& scene = harness.activeScene();
    Engine::GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 0.0f, -200.0f});
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(960.0f);
    Engine::GameObject& dock = scene.CreateGameObject("Dock");
    dock.transform().SetPosition({0.0f, 0.0f, 5.0f});
    auto& anchor = dock.AddComponent<ViewportAnchor>();
    anchor.ViewportPoint = {0.25f, 0.1f};
    Engine::GameObject& button = dock.CreateChild("Button");
    harness.Step();
    EXPECT_EQ(dock.transform().position(), Engine::Vector3(-270.0f, -768.0f, 5.0f));
    EXPECT_EQ(dock.transform().localScale(), Engine::Vector3::one());

    // Framed further out and higher up, as the camera fit does when more slots open.
    eye.transform().SetPosition({100.0f, 500.0f, -200.0f});
    camera.SetOrthographicSize(1440.0f);
    harness.Step();
    const Engine::Vector3 at = dock.transform().position();
    EXPECT_FLOAT_EQ(at.x, 100.0f - 405.0f);
    EXPECT_FLOAT_EQ(at.y, 500.0f - 1440.0f + 288.0f);
    EXPECT_EQ(dock.transform().localScale(), Engine::Vector3(1.5f, 1.5f, 1.0f));
    const Engine::Vector3 onScreen = camera.WorldToScreenPoint(button.transform().position());
    EXPECT_NEAR(onScreen.x, 270.0f, 0.01f);
    EXPECT_NEAR(onScreen.y, 192.0f, 0.01f);

    // Without a main camera it stays where it was.
    eye.SetActive(false);
    harness.Step();
    EXPECT_EQ(dock.transform().position(), at);
}

} // namespace
} // namespace Zoravel::Game
