/*
 * Supplies the short type name that component waits log and put in their timeout message.
 */
#include "devtools/testing/ComponentResolver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Kestrix::Testing::Detail
{

std::string ShortTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Engine::UI::Button becomes Button.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace Kestrix::Testing::Detail
