#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// A mixer with named, exposed float parameters (a group's "Volume" in decibels, say). Setting a
// parameter the mixer does not expose fails, as the engine's does.
class AudioMixer final
{
public:
    AudioMixer(std::string name, std::initializer_list<std::string_view> exposed);

    const std::string& name() const { return name_; }
    // False when the parameter is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    std::optional<float> GetFloat(std::string_view parameter) const;
    // Back to the mixer's own value (0).
    bool ClearFloat(std::string_view parameter);

private:
    std::string name_;
    std::map<std::string, float, std::less<>> values_;
};

} // namespace Engine
