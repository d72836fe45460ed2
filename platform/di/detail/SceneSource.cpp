/*
 * Cuts the leading qualifiers off a type's name.
 */
#include "platform/di/Container.h"

namespace Di::Detail
{

std::string ShortTypeName(const std::type_info& type)
{
    const std::string full = TypeName(type);
    const std::size_t end = full.find('<');
    // Colons inside template arguments must not count: A::B<C::D> gives B<C::D>, not D>.
    const std::size_t colons = full.rfind("::", end);
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

} // namespace Di::Detail
