#pragma once

#include <cstdint>
#include <string>

namespace Kestrix::CloudSave
{

// The answer of an upload: success, or the saved-games service's code and message.
struct CloudFileResponse
{
    bool IsSuccess = false;
    std::string Message;
    std::int32_t ErrorCode = 0;
};

} // namespace Kestrix::CloudSave
