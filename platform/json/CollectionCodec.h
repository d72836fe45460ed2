/*
 * Converts vectors and map-like containers to and from JSON, handing each element, key and mapped
 * value to the codec of its own type. The writer decides whether type names are put out. Reading
 * builds an element completely before storing it, so one that fails is not added, while those
 * before it stay in the container. A ReadError from an element is thrown on with its index or key
 * added, so nested containers build the path from the inside out.
 */
#pragma once

#include "platform/json/Codec.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Json
{

// A list: in the save form an object of "$type" and "$values", in the plain form an array;
// both are read. Items are appended to what the list already holds; null empties it.
template <class T, class A>
struct Codec<std::vector<T, A>>
{
    static const std::string& TypeName()
    {
        static const std::string name =
            "System.Collections.Generic.List`1[[" + Codec<T>::TypeName() + "]], mscorlib";
        return name;
    }

    static void Write(Writer& w, const std::vector<T, A>& value)
    {
        if (w.TypeNames())
        {
            w.BeginObject(Detail::TypeMember<std::vector<T, A>>());
            w.PlainKey("$values");
        }
        w.BeginArray();
        for (const auto& item : value)
            Codec<T>::Write(w, item);
        w.EndArray();
        // Asked a second time to close the wrapping object, so the writer's answer must not change
        // while the items are written.
        if (w.TypeNames())
            w.EndObject();
    }

    static void Read(const Reader& r, std::size_t at, std::vector<T, A>& value)
    {
        if (r.IsNull(at))
        {
            value.clear();
            return;
        }
        std::size_t array = at;
        if (r.KindOf(at) == Reader::Kind::Object)
        {
            r.CheckType(at, TypeName());
            array = r.Member(at, "$values");
            if (array == Reader::None)
                r.Fail("a list object needs \"$values\"");
        }
        r.ExpectArray(array, TypeName());
        // Counts the items of this text rather than the vector's size: with 3 items already held,
        // a bad first item is still reported as 0.
        std::size_t index = 0;
        r.ForEachItem(array,
                      [&](std::size_t item)
                      {
                          // Fresh for each item, because reading a nested list or map adds to what
                          // it already holds.
                          T element{};
                          try
                          {
                              Codec<T>::Read(r, item, element);
                          }
                          catch (const ReadError& error)
                          {
                              throw error.Within(std::to_string(index));
                          }
                          value.push_back(std::move(element));
                          ++index;
                      });
    }
};

// Fits std::map and std::unordered_map; a multimap has no insert_or_assign and does not match.
template <class M>
concept MapLike = requires(M map, typename M::key_type key, typename M::mapped_type mapped)
{
    map.insert_or_assign(std::move(key), std::move(mapped));
    map.clear();
    map.begin()->first;
    map.begin()->second;
};

// A map: an object with "$type" first in the save form, then one member per entry keyed by the
// key's text. Entries are added to what the map already holds (a repeated key: the last wins).
template <MapLike M>
struct Codec<M>
{
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;

    static const std::string& TypeName()
    {
        static const std::string name = "System.Collections.Generic.Dictionary`2[[" +
                                        KeyCodec<Key>::TypeName() + "],[" + Codec<Value>::TypeName() +
                                        "]], mscorlib";
        return name;
    }

    static void Write(Writer& w, const M& value)
    {
        if (w.TypeNames())
            w.BeginObject(Detail::TypeMember<M>());
        else
            w.BeginObject();
        for (const auto& [key, mapped] : value)
        {
            // Signed integers and unsigned ones under 8 bytes go out as int64. A uint64 key goes
            // by its text, as 2^63 would turn negative in the cast.
            if constexpr (std::integral<Key> && !std::same_as<Key, bool> &&
                          (std::is_signed_v<Key> || sizeof(Key) < sizeof(std::int64_t)))
                w.IntegerKey(static_cast<std::int64_t>(key));
            else
                w.Key(KeyCodec<Key>::Text(key));
            Codec<Value>::Write(w, mapped);
        }
        w.EndObject();
    }

    static void Read(const Reader& r, std::size_t at, M& value)
    {
        if (r.IsNull(at))
        {
            value.clear();
            return;
        }
        r.ExpectObject(at, TypeName());
        r.CheckType(at, TypeName());
        r.ForEachMember(at,
                        [&](std::string_view name, std::size_t item)
                        {
                            // Skipped wherever it stands, before it could be taken for a key.
                            if (name == "$type")
                                return;
                            Key key{};
                            if (!KeyCodec<Key>::Parse(name, key))
                                r.Fail("\"" + std::string(name) + "\" is not a valid key of " +
                                       KeyCodec<Key>::TypeName());
                            Value mapped{};
                            try
                            {
                                Codec<Value>::Read(r, item, mapped);
                            }
                            catch (const ReadError& error)
                            {
                                throw error.Within(name);
                            }
                            // The mapped value was built from nothing, so a key already held gets
                            // its whole value replaced; a list under it is not appended to.
                            value.insert_or_assign(std::move(key), std::move(mapped));
                        });
    }
};

} // namespace Json
