#pragma once

#include <string>

namespace Engine
{

// A sound by name and length; front ends that make sound look it up by name.
class AudioClip final
{
public:
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length < 0.0f ? 0.0f : length)
    {
    }

    const std::string& name() const { return name_; }
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

} // namespace Engine
