#pragma once

#include <stdexcept>
#include <string>

namespace Kestrix::Util
{

// Guards for missing references that mark broken content (a template without its component).
struct Exceptions
{
    // Throws the plain std::runtime_error with the message when obj is empty.
    template <class T>
    static void ThrowIfNull(const T& obj, const std::string& message)
    {
        if (!obj)
            throw std::runtime_error(message);
    }
};

} // namespace Kestrix::Util
