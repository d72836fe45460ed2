#pragma once

#include <stdexcept>
#include <string>

namespace Di
{

// Every failure of the container and the signal bus: a missing or ambiguous binding, a cycle,
// an undeclared signal, an exhausted pool. The message names the types involved.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Di
