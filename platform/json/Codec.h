/*
 * Chooses the JSON form of a C++ type at compile time through template specialisation. Codec
 * handles values and KeyCodec handles map keys; both supply a type name, and the codecs leave
 * formatting and token access to Writer and Reader. Enumerations build on the integer codec of
 * their underlying type, and keys of built-in kinds take their type name from the matching Codec,
 * so the two cannot drift apart.
 */
#pragma once

#include "platform/json/Describe.h"
#include "platform/json/Reader.h"
#include "platform/json/Writer.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/Invariant.h"
#include "platform/runtime/TimeSpan.h"

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

// How each kind of value is written, read and named in "$type". Codec<T> has
//     static const std::string& TypeName();
//     static void Write(Writer&, const T&);
//     static void Read(const Reader&, std::size_t token, T&);
// Include "platform/json/Serializer.h" to use them: it brings every kind together.
namespace Json
{

template <class T>
struct Codec
{
    // The condition depends on T, so it fails only when an unsupported type is actually used,
    // turning a missing description into a readable compile error.
    static_assert(sizeof(T) == 0, "no JSON form for this type: describe it with KX_JSON_RECORD or KX_ENUM");
};

// Names are built once per type.
inline std::string BuiltIn(std::string_view name)
{
    // Builds names in the .NET form of type name, comma, assembly: "System.Boolean" becomes
    // "System.Boolean, mscorlib".
    return std::string(name) + ", mscorlib";
}
inline std::string Qualified(std::string_view fullName, std::string_view assembly)
{
    return std::string(fullName) + ", " + std::string(assembly);
}

namespace Detail
{
// `"$type":"<the type's name>"`, encoded once per type, to open the objects that carry it.
template <class T>
const std::string& TypeMember()
{
    // A function-local static is initialised on the first call, when the type's name can be built
    // on demand, so no order among global initialisers matters.
    static const std::string member = "\"$type\":" + Writer::Quoted(Codec<T>::TypeName());
    return member;
}
} // namespace Detail

template <>
struct Codec<bool>
{
    static const std::string& TypeName()
    {
        // The reference handed out stays valid until the program's statics are destroyed, so
        // callers need not copy the name.
        static const std::string name = BuiltIn("System.Boolean");
        return name;
    }
    static void Write(Writer& w, bool value) { w.Bool(value); }
    static void Read(const Reader& r, std::size_t at, bool& value) { value = r.Bool(at); }
};

namespace Detail
{
// Picks the name by size and signedness, not by the C++ type, so distinct types of equal width
// such as long and long long share one name where both have 8 bytes.
template <class T>
constexpr std::string_view IntegerName()
{
    constexpr bool s = std::is_signed_v<T>;
    switch (sizeof(T))
    {
    case 1:
        return s ? "System.SByte" : "System.Byte";
    case 2:
        return s ? "System.Int16" : "System.UInt16";
    case 4:
        return s ? "System.Int32" : "System.UInt32";
    default:
        return s ? "System.Int64" : "System.UInt64";
    }
}
} // namespace Detail

// bool has its own codec. char is left out as well and so reaches the failing primary template,
// while signed char and unsigned char are treated as 8-bit numbers.
template <class T>
requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) struct Codec<T>
{
    static const std::string& TypeName()
    {
        static const std::string name = BuiltIn(Detail::IntegerName<T>());
        return name;
    }
    static void Write(Writer& w, T value) { w.Integer(static_cast<std::int64_t>(value)); }
    static void Read(const Reader& r, std::size_t at, T& value)
    {
        // The range is passed to the reader as signed 64-bit values, so the upper limit is held to
        // INT64_MAX for types that go beyond it. For std::uint8_t the limits are 0 and 255.
        constexpr auto max = std::numeric_limits<T>::max() > static_cast<std::uint64_t>(INT64_MAX)
                                 ? INT64_MAX
                                 : static_cast<std::int64_t>(std::numeric_limits<T>::max());
        // The type's name goes along with the limits, so the reader knows which type was being
        // read.
        value = static_cast<T>(r.Integer(at, static_cast<std::int64_t>(std::numeric_limits<T>::min()), max,
                                         Detail::IntegerName<T>()));
    }
};

// Separate from double so that each width uses its own Writer and Reader calls and carries its own
// type name.
template <>
struct Codec<float>
{
    static const std::string& TypeName()
    {
        static const std::string name = BuiltIn("System.Single");
        return name;
    }
    static void Write(Writer& w, float value) { w.Float(value); }
    static void Read(const Reader& r, std::size_t at, float& value) { value = r.Float(at); }
};

template <>
struct Codec<double>
{
    static const std::string& TypeName()
    {
        static const std::string name = BuiltIn("System.Double");
        return name;
    }
    static void Write(Writer& w, double value) { w.Double(value); }
    static void Read(const Reader& r, std::size_t at, double& value) { value = r.Double(at); }
};

// A text that cannot be absent; null reads as empty. Use std::optional<std::string> for texts
// that may be null.
template <>
struct Codec<std::string>
{
    static const std::string& TypeName()
    {
        static const std::string name = BuiltIn("System.String");
        return name;
    }
    static void Write(Writer& w, const std::string& value) { w.String(value); }
    static void Read(const Reader& r, std::size_t at, std::string& value)
    {
        // Null is tested before the text is fetched. Clearing also matters when value already
        // holds something, since the object read into may have defaults.
        if (r.IsNull(at))
            value.clear();
        else
            value.assign(r.String(at));
    }
};

template <>
struct Codec<Engine::DateTime>
{
    static const std::string& TypeName()
    {
        static const std::string name = BuiltIn("System.DateTime");
        return name;
    }
    static void Write(Writer& w, Engine::DateTime value) { w.Date(value); }
    static void Read(const Reader& r, std::size_t at, Engine::DateTime& value) { value = r.Date(at); }
};

template <>
struct Codec<Engine::TimeSpan>
{
    static const std::string& TypeName()
    {
        static const std::string name = BuiltIn("System.TimeSpan");
        return name;
    }
    static void Write(Writer& w, Engine::TimeSpan value) { w.Duration(value); }
    static void Read(const Reader& r, std::size_t at, Engine::TimeSpan& value) { value = r.Duration(at); }
};

template <>
struct Codec<Engine::Guid>
{
    static const std::string& TypeName()
    {
        static const std::string name = BuiltIn("System.Guid");
        return name;
    }
    static void Write(Writer& w, const Engine::Guid& value) { w.Id(value); }
    static void Read(const Reader& r, std::size_t at, Engine::Guid& value) { value = r.Id(at); }
};

// Enumeration values are stored as their number; a name is accepted when reading.
template <Engine::DescribedEnum E>
struct Codec<E>
{
    using Underlying = std::underlying_type_t<E>;
    static const std::string& TypeName()
    {
        static const std::string name = Qualified(Engine::EnumFullName<E>(), "Zoravel");
        return name;
    }
    static void Write(Writer& w, E value) { w.Integer(static_cast<std::int64_t>(value)); }
    static void Read(const Reader& r, std::size_t at, E& value)
    {
        // The token's kind decides the route: a string is looked up as an enumerator's name, and
        // everything else goes to the number path.
        if (r.KindOf(at) == Reader::Kind::String)
        {
            const auto parsed = Engine::EnumParse<E>(r.Text(at), true);
            // The dereference below depends on Fail not returning, as parsed is empty in this
            // case.
            if (!parsed)
                r.Fail("\"" + std::string(r.Text(at)) + "\" is not a value of " + TypeName());
            value = *parsed;
            return;
        }
        Underlying number{};
        // Reading through the underlying type's codec applies that type's limits before the cast,
        // so an enumeration stored in std::uint8_t is read with the range 0 to 255.
        Codec<Underlying>::Read(r, at, number);
        // Only the range is limited: a number without an enumerator is still cast and kept, so
        // code that switches on the value must allow for it.
        value = static_cast<E>(number);
    }
};

// Map keys as text: integers in decimal, texts as they are, enumerations by name (the decimal
// for a value without one), other key types by their KxJsonKey description.
template <class K>
struct KeyCodec
{
    // Fires only on use, like the check in Codec: a type may have a value form and still be
    // unusable as a map key.
    static_assert(sizeof(K) == 0, "no text form for this map key type: give it a KxJsonKey description");
};

template <class K>
requires(std::integral<K> && !std::same_as<K, bool>) struct KeyCodec<K>
{
    // Taken from the value codec so that a type has the same name as a key and as a value.
    static const std::string& TypeName() { return Codec<K>::TypeName(); }
    static std::string Text(K key)
    {
        // The longest 64-bit decimal takes 20 characters, sign included, so to_chars cannot run
        // out of room here.
        char buffer[24];
        // to_chars writes no terminating null; the string is built from the start of the buffer to
        // the returned end pointer.
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, key).ptr);
    }
    static bool Parse(std::string_view text, K& key)
    {
        const auto value = Engine::Invariant::TryParseInt64(text);
        if (!value || *value < static_cast<std::int64_t>(std::numeric_limits<K>::min()) ||
            static_cast<std::uint64_t>(*value) > static_cast<std::uint64_t>(std::numeric_limits<K>::max()))
            return false;
        key = static_cast<K>(*value);
        return true;
    }
};

template <>
struct KeyCodec<std::string>
{
    static const std::string& TypeName() { return Codec<std::string>::TypeName(); }
    // Returns the key itself without a copy, unlike the other key codecs, so the result is valid
    // only as long as the key is.
    static const std::string& Text(const std::string& key) { return key; }
    static bool Parse(std::string_view text, std::string& key)
    {
        key.assign(text);
        return true;
    }
};

template <Engine::DescribedEnum E>
struct KeyCodec<E>
{
    static const std::string& TypeName() { return Codec<E>::TypeName(); }
    static std::string Text(E key) { return Engine::EnumToString(key); }
    static bool Parse(std::string_view text, E& key)
    {
        const auto value = Engine::EnumParse<E>(text, true);
        // On an unknown name the key keeps its former value and the caller learns of it from the
        // result alone.
        if (value)
            key = *value;
        return value.has_value();
    }
};

template <CustomKey K>
struct KeyCodec<K>
{
    // The null pointer only carries the type, so that argument-dependent lookup finds the
    // KxJsonKey overload next to K; it must not be dereferenced. As Info is constexpr, the
    // description has to be a constant expression.
    static constexpr auto Info = KxJsonKey(static_cast<const K*>(nullptr));
    static const std::string& TypeName()
    {
        // The assembly comes from the key's own description, not from a fixed name as with
        // enumerations.
        static const std::string name = Qualified(Info.fullName, Info.assembly);
        return name;
    }
    static std::string Text(const K& key) { return Info.toText(key); }
    // Success and failure are decided by the described function, as is what happens to key when
    // the text is refused.
    static bool Parse(std::string_view text, K& key) { return Info.fromText(text, key); }
};

} // namespace Json
