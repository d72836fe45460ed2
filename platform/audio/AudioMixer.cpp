/*
 * Keeps a fixed set of named values: the constructor enters the names at 0, and later calls can
 * change or read those but not add one.
 */
#include "platform/audio/AudioMixer.h"

namespace Engine
{

AudioMixer::AudioMixer(std::string name, std::initializer_list<std::string_view> exposed)
    : name_(std::move(name))
{
    // A name listed twice is kept once, since emplace leaves an existing key alone.
    for (std::string_view parameter : exposed)
        values_.emplace(parameter, 0.0f);
}

bool AudioMixer::SetFloat(std::string_view parameter, float value)
{
    const auto it = values_.find(parameter);
    if (it == values_.end())
        return false;
    it->second = value;
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const
{
    const auto it = values_.find(parameter);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

bool AudioMixer::ClearFloat(std::string_view parameter)
{
    return SetFloat(parameter, 0.0f);
}

} // namespace Engine
