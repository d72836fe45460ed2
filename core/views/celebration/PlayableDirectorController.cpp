/*
 * Looks up a celebration's named parameters and converts them on request. The typed getters all go
 * through GetParam and replace a missing key with a default, while a stored value of the wrong
 * type throws.
 */
#include "core/views/celebration/PlayableDirectorController.h"

#include "platform/runtime/Format.h"

#include <cstdint>

namespace Kestrix::Views
{

const std::any* PlayableDirectorController::GetParam(const std::string& key) const
{
    const auto found = parameters_.find(key);
    return found != parameters_.end() ? &found->second : nullptr;
}

bool PlayableDirectorController::GetBoolParam(const std::string& key) const
{
    const std::any* value = GetParam(key);
    // The cast needs the exact stored type and converts nothing: an int 1 stored under the key
    // throws here instead of reading as true.
    return value != nullptr && std::any_cast<bool>(*value);
}

int PlayableDirectorController::GetIntParam(const std::string& key) const
{
    const std::any* value = GetParam(key);
    return value != nullptr ? std::any_cast<int>(*value) : 0;
}

float PlayableDirectorController::GetFloatParam(const std::string& key) const
{
    const std::any* value = GetParam(key);
    return value != nullptr ? std::any_cast<float>(*value) : 0.0f;
}

std::string PlayableDirectorController::GetStringParam(const std::string& key) const
{
    const std::any* value = GetParam(key);
    if (value == nullptr)
        return {};
    // The pointer form of any_cast answers null on a mismatch instead of throwing, which lets the
    // types be tried one after another.
    if (const auto* text = std::any_cast<std::string>(value))
        return *text;
    // A string literal put into the map is held as const char*, not as std::string, so it needs a
    // branch of its own.
    if (const auto* text = std::any_cast<const char*>(value))
        return *text != nullptr ? *text : "";
    if (const auto* number = std::any_cast<int>(value))
        return Engine::Format("{0}", *number);
    if (const auto* number = std::any_cast<std::int64_t>(value))
        return Engine::Format("{0}", *number);
    if (const auto* number = std::any_cast<float>(value))
        return Engine::Format("{0}", *number);
    if (const auto* number = std::any_cast<double>(value))
        return Engine::Format("{0}", *number);
    if (const auto* flag = std::any_cast<bool>(value))
        return Engine::Format("{0}", *flag);
    throw std::bad_any_cast();
}

} // namespace Kestrix::Views
