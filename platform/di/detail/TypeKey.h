#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Di::Detail
{

// A type's identity inside the container: one constant object per type, whose small number is
// given the first time any container names the type, so that look-ups index an array rather
// than hash the type's name. The type_info names it in messages.
struct TypeKey
{
    const std::type_info& type;
    mutable std::atomic<std::uint32_t> number{0}; // the index plus one, once given

    std::uint32_t Index() const
    {
        const std::uint32_t given = number.load(std::memory_order_relaxed);
        return given != 0 ? given - 1 : Assign();
    }

    // How many types have a number so far.
    static std::uint32_t Count();

private:
    std::uint32_t Assign() const;
};

// Constant-initialised, so naming a type costs no guard check.
template <class T>
inline constinit TypeKey TypeKeyOf{typeid(T)};

using Key = const TypeKey*;

// The key of a type; const and volatile do not count, as for typeid.
template <class T>
inline constexpr Key KeyOf = &TypeKeyOf<std::remove_cv_t<T>>;

} // namespace Di::Detail
