#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util::UserPrompt
{

// The user prompts; the names appear in analytics event names.
enum class UserPromptType
{
    Rating = 0,
    Notification = 1,
    Social = 2,
    CloudSave = 3,
};
KX_ENUM(UserPromptType, "Kestrix.Util.UserPrompt.UserPromptType", Rating, Notification, Social, CloudSave)

} // namespace Kestrix::Util::UserPrompt
