/*
 * Maps described C++ records to and from JSON objects, driven by compile-time field lists from
 * KxJsonRecord. Writing walks the fields in stored order and hands each value to the codec of its
 * type; reading walks the members of the object and finds the field by name through a table of
 * functions. Pointers and optionals wrap the record codec and add null. For an abstract base, the
 * dynamic type chooses the codec when writing and "$type" chooses it when reading, both from the
 * list in KxJsonSubtypes.
 */
#pragma once

#include "platform/json/Codec.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace Json
{

namespace Detail
{
// Overloads on the two field descriptions let the record codec treat stored and computed members
// alike.
template <class Owner, class T>
constexpr std::string_view NameOf(const FieldInfo<Owner, T>& field)
{
    return field.name;
}
template <class Owner, class T>
constexpr std::string_view NameOf(const ComputedInfo<Owner, T>& field)
{
    return field.name;
}

template <class R, class Owner, class T>
void WriteValue(Writer& w, const R& record, const FieldInfo<Owner, T>& field)
{
    Codec<T>::Write(w, record.*(field.member));
}

template <class R, class Owner, class T>
void WriteValue(Writer& w, const R& record, const ComputedInfo<Owner, T>& field)
{
    // A getter may return a const reference, but codecs are specialized for the bare type.
    Codec<std::remove_cvref_t<T>>::Write(w, (record.*(field.getter))());
}

template <class R, class Owner, class T>
void ReadField(const Reader& r, std::size_t at, R& record, const FieldInfo<Owner, T>& field)
{
    Codec<T>::Read(r, at, record.*(field.member));
}

// Computed members are written for readers of the file, never read back.
template <class R, class Owner, class T>
void ReadField(const Reader&, std::size_t, R&, const ComputedInfo<Owner, T>&)
{
}
} // namespace Detail

// The null pointer is never followed; its type only selects the KxJsonRecord overload, which must
// be usable in a constant expression.
template <class T>
inline constexpr auto RecordOf = KxJsonRecord(static_cast<const T*>(nullptr));

// A record: "$type" (in the save form, when it has a full name), then its fields in stored
// order. Reading fills the fields found by name, in any order; others keep their values; null
// resets the record to a default-constructed one.
template <DescribedRecord T>
struct Codec<T>
{
    static constexpr std::size_t FieldCount = std::tuple_size_v<decltype(RecordOf<T>.fields)>;

    static const std::string& TypeName()
    {
        // Built on the first call and kept, so later calls return the same string by reference.
        static const std::string name = Qualified(RecordOf<T>.fullName, RecordOf<T>.assembly);
        return name;
    }

    static void Write(Writer& w, const T& value)
    {
        if (w.TypeNames() && !RecordOf<T>.fullName.empty())
            w.BeginObject(Detail::TypeMember<T>());
        else
            w.BeginObject();
        WriteFields(w, value, std::make_index_sequence<FieldCount>());
        w.EndObject();
    }

    static void Read(const Reader& r, std::size_t at, T& value)
    {
        if (r.IsNull(at))
        {
            value = T{};
            return;
        }
        r.ExpectObject(at, TypeName());
        // A record without a full name has no type to compare with, so its "$type" is left
        // unchecked.
        if (!RecordOf<T>.fullName.empty())
            r.CheckType(at, TypeName());
        ReadMembers(r, at, value);
    }

    // The members of an object whose type is already settled.
    static void ReadMembers(const Reader& r, std::size_t object, T& value)
    {
        // With fields A, B, C and members A, C, B: A matches at 0 and sets expected to 1; C misses
        // there, is found by the scan at 2 and sets expected to 3; B is then found by the scan at
        // 1. A repeated member is read into the same field again.
        std::size_t expected = 0; // members usually come in stored order: try the next field first
        r.ForEachMember(object,
                        [&](std::string_view name, std::size_t at)
                        {
                            if (name == "$type")
                                return;
                            std::size_t index = FieldCount;
                            if (expected < FieldCount && Names[expected] == name)
                                index = expected;
                            else
                                for (std::size_t i = 0; i < FieldCount; ++i)
                                    if (Names[i] == name)
                                    {
                                        index = i;
                                        break;
                                    }
                            // Skipping leaves expected as it was, so an unknown member does not
                            // upset the order of those that follow.
                            if (index == FieldCount)
                                return; // a member the record does not have
                            expected = index + 1;
                            try
                            {
                                Readers[index](r, at, value);
                            }
                            catch (const ReadError& error)
                            {
                                // Each level adds its own name on the way out, so the final path
                                // starts at the outermost member. Fields read before the failure
                                // keep their new values.
                                throw error.Within(name);
                            }
                        });
    }

private:
    using FieldReader = void (*)(const Reader&, std::size_t, T&);

    // The comma fold runs from left to right, which puts each name directly before its value and
    // keeps the stored order.
    template <std::size_t... I>
    static void WriteFields(Writer& w, const T& value, std::index_sequence<I...>)
    {
        ((WriteName<I>(w), Detail::WriteValue(w, value, std::get<I>(RecordOf<T>.fields))), ...);
    }

    template <std::size_t I>
    static void WriteName(Writer& w)
    {
        // The prepared slice begins with a comma for the first field too, and EncodedKey receives
        // it in that form. Names that are not plain go through Key instead.
        if constexpr (PlainNames)
            w.EncodedKey(std::string_view(KeyTexts.data() + KeyOffsets[I], KeyOffsets[I + 1] - KeyOffsets[I]));
        else
            w.Key(Names[I]);
    }

    template <std::size_t... I>
    static constexpr std::array<std::string_view, FieldCount> MakeNames(std::index_sequence<I...>)
    {
        return {Detail::NameOf(std::get<I>(RecordOf<T>.fields))...};
    }
    // Fixing the index as a template argument gives every field a function of one signature, so a
    // table can be indexed with a position known only at run time.
    template <std::size_t I>
    static void ReadOne(const Reader& r, std::size_t at, T& value)
    {
        Detail::ReadField(r, at, value, std::get<I>(RecordOf<T>.fields));
    }
    template <std::size_t... I>
    static constexpr std::array<FieldReader, FieldCount> MakeReaders(std::index_sequence<I...>)
    {
        return {&ReadOne<I>...};
    }

    // The order of these constants matters: PlainNames, KeyOffsets and KeyTexts are computed from
    // the ones declared above them.
    static constexpr auto Names = MakeNames(std::make_index_sequence<FieldCount>());
    static constexpr auto Readers = MakeReaders(std::make_index_sequence<FieldCount>());
    // Field names are nearly always plain: then each is written from `,"Name":` made here once.
    static constexpr bool PlainNames = []
    {
        for (std::string_view name : Names)
            if (!Writer::IsPlain(name))
                return false;
        return true;
    }();
    static constexpr auto KeyOffsets = []
    {
        std::array<std::size_t, FieldCount + 1> offsets{};
        // The 4 covers the comma, two quotes and colon. Names "Id" and "Name" give offsets 0, 6
        // and 14; the extra last entry is the total length and ends the final slice.
        for (std::size_t i = 0; i < FieldCount; ++i)
            offsets[i + 1] = offsets[i] + Names[i].size() + 4;
        return offsets;
    }();
    static constexpr auto KeyTexts = []
    {
        // Sized exactly by the last offset, with no terminating null, so slices need their
        // explicit length.
        std::array<char, KeyOffsets[FieldCount]> text{};
        std::size_t at = 0;
        for (std::string_view name : Names)
        {
            text[at++] = ',';
            text[at++] = '"';
            for (const char c : name)
                text[at++] = c;
            text[at++] = '"';
            text[at++] = ':';
        }
        return text;
    }();
};

namespace Detail
{
template <class Info>
struct Subtypes;
template <class Base, class... Types>
struct Subtypes<OneOfInfo<Base, Types...>>
{
    // Calls f(std::type_identity<T>) for each concrete type until it answers true.
    template <class F>
    static bool Any(F&& f)
    {
        // The fold stops at the first true answer, so at most one type is handled, and an empty
        // list gives false.
        return (f(std::type_identity<Types>()) || ...);
    }
};

// Decides which optionals are named as nullable values.
template <class T>
constexpr bool IsValueLike =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, Engine::DateTime> ||
    std::same_as<T, Engine::TimeSpan> || std::same_as<T, Engine::Guid>;
} // namespace Detail

// A field declared with an abstract base: "$type" chooses the concrete record, and only the
// records listed by the base's KxJsonSubtypes can be made.
template <PolymorphicBase B>
struct Codec<std::unique_ptr<B>>
{
    static constexpr auto Info = KxJsonSubtypes(static_cast<const B*>(nullptr));
    using List = Detail::Subtypes<std::remove_cv_t<decltype(Info)>>;

    static const std::string& TypeName()
    {
        static const std::string name = Qualified(Info.fullName, Info.assembly);
        return name;
    }

    static void Write(Writer& w, const std::unique_ptr<B>& value)
    {
        if (!value)
        {
            w.Null();
            return;
        }
        // Dereferencing a polymorphic object yields its dynamic type. The match is exact, so an
        // object of a class derived from a listed one is not written as its parent, which would
        // drop members.
        const std::type_info& dynamic = typeid(*value);
        const bool written = List::Any(
            [&]<class C>(std::type_identity<C>)
            {
                if (dynamic != typeid(C))
                    return false;
                Codec<C>::Write(w, static_cast<const C&>(*value));
                return true;
            });
        if (!written)
            throw std::logic_error("a " + TypeName() +
                                   " of a type not listed among its subtypes cannot be saved");
    }

    static void Read(const Reader& r, std::size_t at, std::unique_ptr<B>& value)
    {
        if (r.IsNull(at))
        {
            value.reset();
            return;
        }
        r.ExpectObject(at, TypeName());
        const std::string_view type = r.TypeOf(at);
        // Unlike a plain record, an abstract base cannot fall back on its declared type.
        if (type.empty())
            r.Fail("\"$type\" is required to choose the concrete type of " + TypeName());
        const bool made = List::Any(
            [&]<class C>(std::type_identity<C>)
            {
                if (!SameTypeName(type, Codec<C>::TypeName()))
                    return false;
                // Filled apart and moved in only once complete, so a failed read leaves the old
                // object in place. ReadMembers is enough because the type has just been matched.
                auto made = std::make_unique<C>();
                Codec<C>::ReadMembers(r, at, *made);
                value = std::move(made);
                return true;
            });
        if (!made)
            r.Fail("type specified in JSON '" + std::string(type) + "' is not a known " + TypeName());
    }
};

// A record that may be absent (null).
template <DescribedRecord T>
struct Codec<std::unique_ptr<T>>
{
    static const std::string& TypeName() { return Codec<T>::TypeName(); }
    static void Write(Writer& w, const std::unique_ptr<T>& value)
    {
        if (value)
            Codec<T>::Write(w, *value);
        else
            w.Null();
    }
    static void Read(const Reader& r, std::size_t at, std::unique_ptr<T>& value)
    {
        if (r.IsNull(at))
        {
            value.reset();
            return;
        }
        // An existing record is reused, so members missing from the text keep their values.
        if (!value)
            value = std::make_unique<T>();
        Codec<T>::Read(r, at, *value);
    }
};

// A value that may be absent: null when empty. Texts and records keep their own "$type" name;
// other values are named as nullable values.
template <class T>
struct Codec<std::optional<T>>
{
    static const std::string& TypeName()
    {
        // For a value type named X this gives "System.Nullable`1[[X]], mscorlib".
        static const std::string name = Detail::IsValueLike<T>
                                            ? "System.Nullable`1[[" + Codec<T>::TypeName() + "]], mscorlib"
                                            : Codec<T>::TypeName();
        return name;
    }
    static void Write(Writer& w, const std::optional<T>& value)
    {
        if (value)
            Codec<T>::Write(w, *value);
        else
            w.Null();
    }
    static void Read(const Reader& r, std::size_t at, std::optional<T>& value)
    {
        if (r.IsNull(at))
        {
            value.reset();
            return;
        }
        // An inner value must exist before its codec can read into it; one already present is
        // updated in place.
        if (!value)
            value.emplace();
        Codec<T>::Read(r, at, *value);
    }
};

} // namespace Json
