#pragma once

#include "platform/engine/Rect.h"
#include "platform/engine/SystemLanguage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Engine
{

// Facts about the device, all settable by the front end and tests. The unique identifier is
// made once and kept in a file of the data folder, so it is stable for that folder.
class Device
{
public:
    explicit Device(std::filesystem::path identifierFile);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void SetScreenSize(int width, int height);
    // The full screen unless set.
    Rect safeArea() const;
    void SetSafeArea(Rect area) { safeArea_ = area; }
    float dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi; }

    SystemLanguage systemLanguage() const { return language_; }
    void SetSystemLanguage(SystemLanguage language) { language_ = language; }

    const std::string& deviceUniqueIdentifier() const { return identifier_; }
    const std::string& deviceName() const { return name_; }
    void SetDeviceName(std::string name) { name_ = std::move(name); }
    const std::string& deviceModel() const { return model_; }
    void SetDeviceModel(std::string model) { model_ = std::move(model); }

private:
    int width_ = 1080;
    int height_ = 1920;
    std::optional<Rect> safeArea_;
    float dpi_ = 420.0f;
    SystemLanguage language_ = SystemLanguage::English;
    std::string identifier_;
    std::string name_ = "Tarnwick Device";
    std::string model_ = "Headless";
};

} // namespace Engine
