/*
 * Renders the main camera into an off-screen texture, copies the middle square out of it and
 * writes that as a PNG file. TakeScreenshot borrows the camera by swapping its target texture and
 * puts the former one back once the pixels are copied. ScreenShotName supplies the path from the
 * camera's pixel size and the local time. A missing camera and a failed write both end in an
 * exception.
 */
#include "core/util/images/ScreenShot.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace Kestrix::Util
{

// The stamp goes down to seconds, so two shots of one size within the same second share a name and
// the later one overwrites the earlier.
std::string ScreenShot::ScreenShotName(const Engine::Runtime& runtime, int width, int height)
{
    const Engine::DateTime now = Engine::DateTime::Now();
    const std::string stamp = fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", now.Year(), now.Month(),
                                          now.Day(), now.Hour(), now.Minute(), now.Second());
    return Engine::Format("{0}/screen_{1}x{2}_{3}.png", runtime.application().temporaryCachePath().string(),
                          width, height, stamp);
}

std::string ScreenShot::TakeScreenshot()
{
    Engine::Camera* camera = Engine::Camera::main(runtime_);
    if (camera == nullptr)
        throw std::logic_error("ScreenShot: there is no main camera");
    const int width = camera->pixelWidth();
    const int height = camera->pixelHeight();

    auto target = std::make_shared<Engine::RenderTexture>(width, height, 24);
    // Holding the pointer keeps the former target alive while the camera is pointed elsewhere.
    const std::shared_ptr<Engine::RenderTexture> normalTarget = camera->targetTexture();
    camera->SetTargetTexture(target);
    camera->Render();
    Engine::Texture2D square(width, width, Engine::TextureFormat::RGB24);
    // On a 1080 by 1920 screen the offset is (1920 - 1080) * 0.5 = 420, so rows 420 to 1499 are
    // copied.
    square.ReadPixels(*target, 0, static_cast<int>((height - width) * 0.5f), width, width, 0, 0);
    square.Apply();
    camera->SetTargetTexture(normalTarget);

    const std::string path = ScreenShotName(runtime_, width, height);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto png = square.EncodeToPNG();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers both
    // opening and writing.
    if (!file)
        throw std::runtime_error("ScreenShot: cannot write " + path);
    Engine::Debug::Log(Engine::Format("Took screenshot to: {0}", path));
    return path;
}

} // namespace Kestrix::Util
