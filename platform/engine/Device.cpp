/*
 * Holds device facts and settles the identifier at construction: a valid one is read from the
 * file, otherwise a random one is made and written back for later runs.
 */
#include "platform/engine/Device.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <stdexcept>

namespace Engine
{
namespace
{

std::string NewIdentifier()
{
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0');
    for (char& c : id)
        c = "0123456789abcdef"[digit(random)];
    return id;
}

std::string ReadIdentifier(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string id;
    std::getline(in, id);
    // Accepts 1 to 64 letters, digits or hyphens. The unsigned char parameter matters, since
    // isalnum is undefined for negative values.
    const bool valid =
        !id.empty() && id.size() <= 64 &&
        std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
    return valid ? id : std::string();
}

} // namespace

Device::Device(std::filesystem::path identifierFile)
{
    identifier_ = ReadIdentifier(identifierFile);
    if (identifier_.empty())
    {
        identifier_ = NewIdentifier();
        // Passing an error_code stops a failed folder creation from throwing, so construction
        // still ends with an identifier in memory.
        std::error_code error;
        std::filesystem::create_directories(identifierFile.parent_path(), error);
        std::ofstream out(identifierFile, std::ios::trunc);
        out << identifier_ << '\n';
    }
}

void Device::SetScreenSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Device: the screen size must be positive");
    width_ = width;
    height_ = height;
}

Rect Device::safeArea() const
{
    // Computed on each call, so an unset area follows later size changes.
    return safeArea_.value_or(Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)));
}

} // namespace Engine
