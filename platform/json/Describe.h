#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <tuple>

// How a record names its stored fields once, in stored order, for the JSON layer. Light on
// purpose: record headers include this and nothing of the JSON machinery.
//
//     struct TileData
//     {
//         int Type = 0;
//         Zoravel::ContainerType ContainerType = {};
//     };
//     KX_JSON_RECORD(TileData, "Zoravel.SaveData.TileData", Type, ContainerType)
//
// or, for other JSON names, read-only computed members or private members (inside the class,
// prefixed with friend):
//
//     constexpr auto KxJsonRecord(const DynamicLinkData*)
//     {
//         return Json::Record<DynamicLinkData>("Kestrix.DynamicLinks.DynamicLinkData",
//             Json::Field("url", &DynamicLinkData::url), ...,
//             Json::Computed("processed", &DynamicLinkData::processed));
//     }
//
// Records read from remote files may pass an empty full name: they are written without "$type".
// A field whose declared type is an abstract base names the closed list of its concrete records
// beside the base (every concrete record is described as above):
//
//     constexpr auto KxJsonSubtypes(const IMetadata*)
//     {
//         return Json::OneOf<IMetadata, SpendMetadata, MergeMetadata>("Kestrix.Achievement.IMetadata");
//     }
//
// A map key type other than integers, texts and enumerations gives its text form:
//
//     constexpr Json::KeyInfo<AccessoryLookup> KxJsonKey(const AccessoryLookup*)
//     {
//         return {"Zoravel.Game.AccessoryLookup", &ToKeyText, &FromKeyText};
//     }
namespace Json
{

template <class Owner, class T>
struct FieldInfo
{
    std::string_view name;
    T Owner::*member;
};

template <class Owner, class T>
struct ComputedInfo
{
    std::string_view name;
    T (Owner::*getter)() const;
};

template <class T, class... Fields>
struct RecordInfo
{
    using Type = T;
    std::string_view fullName;
    std::string_view assembly;
    std::tuple<Fields...> fields;
};

template <class Base, class... Types>
struct OneOfInfo
{
    using Type = Base;
    std::string_view fullName;
    std::string_view assembly;
};

template <class K>
struct KeyInfo
{
    using Type = K;
    std::string_view fullName;
    std::string (*toText)(const K&);
    bool (*fromText)(std::string_view, K&); // false when the text names no key
    std::string_view assembly = "Zoravel";
};

template <class Owner, class T>
constexpr FieldInfo<Owner, T> Field(std::string_view name, T Owner::*member)
{
    return {name, member};
}

// Written from the getter, ignored when reading.
template <class Owner, class T>
constexpr ComputedInfo<Owner, T> Computed(std::string_view name, T (Owner::*getter)() const)
{
    return {name, getter};
}

template <class T, class... Fields>
constexpr RecordInfo<T, Fields...> Record(std::string_view fullName, Fields... fields)
{
    return {fullName, "Zoravel", {fields...}};
}

template <class Base, class... Types>
constexpr OneOfInfo<Base, Types...> OneOf(std::string_view baseFullName)
{
    return {baseFullName, "Zoravel"};
}

// The description must be the type's own, not one inherited from a described base.
template <class T>
concept DescribedRecord = requires(const T* p)
{
    {KxJsonRecord(p)};
    requires std::same_as<typename decltype(KxJsonRecord(p))::Type, T>;
};

template <class T>
concept PolymorphicBase = requires(const T* p)
{
    {KxJsonSubtypes(p)};
    requires std::same_as<typename decltype(KxJsonSubtypes(p))::Type, T>;
};

template <class T>
concept CustomKey = requires(const T* p)
{
    {KxJsonKey(p)};
    requires std::same_as<typename decltype(KxJsonKey(p))::Type, T>;
};

} // namespace Json

#define KX_JSON_PARENS ()
#define KX_JSON_EXPAND(...) KX_JSON_EXPAND4(KX_JSON_EXPAND4(KX_JSON_EXPAND4(KX_JSON_EXPAND4(__VA_ARGS__))))
#define KX_JSON_EXPAND4(...) KX_JSON_EXPAND3(KX_JSON_EXPAND3(KX_JSON_EXPAND3(KX_JSON_EXPAND3(__VA_ARGS__))))
#define KX_JSON_EXPAND3(...) KX_JSON_EXPAND2(KX_JSON_EXPAND2(KX_JSON_EXPAND2(KX_JSON_EXPAND2(__VA_ARGS__))))
#define KX_JSON_EXPAND2(...) KX_JSON_EXPAND1(KX_JSON_EXPAND1(KX_JSON_EXPAND1(KX_JSON_EXPAND1(__VA_ARGS__))))
#define KX_JSON_EXPAND1(...) __VA_ARGS__
#define KX_JSON_FIELDS(Type, ...) __VA_OPT__(KX_JSON_EXPAND(KX_JSON_FIELDS_STEP(Type, __VA_ARGS__)))
#define KX_JSON_FIELDS_STEP(Type, name, ...)                                                                 \
    ::Json::Field(#name, &Type::name) __VA_OPT__(, KX_JSON_FIELDS_AGAIN KX_JSON_PARENS(Type, __VA_ARGS__))
#define KX_JSON_FIELDS_AGAIN() KX_JSON_FIELDS_STEP

// Describes a record whose JSON names are its member names, in the order given.
#define KX_JSON_RECORD(Type, FullName, ...)                                                                  \
    constexpr auto KxJsonRecord(const Type*)                                                                 \
    {                                                                                                        \
        return ::Json::Record<Type>(FullName __VA_OPT__(, KX_JSON_FIELDS(Type, __VA_ARGS__)));               \
    }
