#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::SaveData
{

// One-time follow gifts taken, stored by name as map keys. FollowedFacebook is an older spelling
// of the same value: files that carry it still read, and new files write FollowedFb.
enum class PlayerFlag
{
    FollowedFb = 0,
    FollowedFacebook = 0,
    FollowedTwitter = 1,
    FollowedInstagram = 2,
};
KX_ENUM(PlayerFlag, "Kestrix.SaveData.PlayerFlag", FollowedFb, FollowedFacebook, FollowedTwitter,
        FollowedInstagram)

} // namespace Kestrix::SaveData
