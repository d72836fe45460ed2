#pragma once

#include <string>
#include <typeinfo>

namespace Di
{

// The readable name of a type, for error messages and warnings.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName()
{
    return TypeName(typeid(T));
}

} // namespace Di
