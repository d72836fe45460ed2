/*
 * Files one share in the outbox: the picture is checked first, then a new folder is claimed, the
 * picture copied into it and the message written beside it. Each step that fails is logged and
 * ends the share with false.
 */
#include "platform/services/share/LocalShareSheet.h"

#include "platform/engine/Debug.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <system_error>

namespace Services
{

bool LocalShareSheet::Share(const ShareRequest& request)
{
    std::error_code error;
    // A text alone (a link) is shared without a picture; a picture named but missing fails.
    const bool picture = !request.imagePath.empty();
    if (picture && !std::filesystem::is_regular_file(request.imagePath, error))
    {
        Engine::Debug::LogError("Share: no picture to share");
        return false;
    }
    std::filesystem::create_directories(outbox_, error);
    int number = 1;
    // Counts up from 1 to the first unused number: with folders 1 and 2 present, this share
    // becomes 3.
    while (std::filesystem::exists(outbox_ / std::to_string(number), error))
        ++number;
    const std::filesystem::path folder = outbox_ / std::to_string(number);
    if (!std::filesystem::create_directories(folder, error) ||
        (picture && !std::filesystem::copy_file(request.imagePath, folder / "picture.png", error)))
    {
        Engine::Debug::LogError("Share: the outbox could not take the picture: " + error.message());
        return false;
    }
    std::ofstream message(folder / "message.json", std::ios::binary);
    message << nlohmann::json{{"subject", request.subject}, {"text", request.text}}.dump(2) << '\n';
    // Closing flushes the buffer, so a write that fails only at this point still shows in the
    // stream state tested next.
    message.close();
    if (!message)
    {
        Engine::Debug::LogError("Share: the outbox could not take the message");
        return false;
    }
    return true;
}

} // namespace Services
