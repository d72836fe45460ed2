#pragma once

#include "platform/json/Document.h"
#include "platform/json/ReadError.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/TimeSpan.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Json
{

// Typed access to the tokens of a Document for the codecs. Every accessor throws ReadError when
// the value does not fit the type asked for. Values are addressed by token index.
class Reader
{
public:
    using Kind = Document::Kind;
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    explicit Reader(const Document& document) : document_(document), tokens_(document.Tokens()) {}

    Kind KindOf(std::size_t at) const { return tokens_[at].kind; }
    bool IsNull(std::size_t at) const { return tokens_[at].kind == Kind::Null; }
    // The index after the value at `at`, containers included.
    std::size_t Next(std::size_t at) const
    {
        const auto& token = tokens_[at];
        return token.kind == Kind::Object || token.kind == Kind::Array ? token.end : at + 1;
    }
    std::string_view Text(std::size_t at) const { return document_.Text(tokens_[at]); }

    bool Bool(std::size_t at) const;
    // An integer within [min, max]; integral floats and numeric texts are accepted too.
    std::int64_t Integer(std::size_t at, std::int64_t min, std::int64_t max, std::string_view typeName) const;
    float Float(std::size_t at) const;
    double Double(std::size_t at) const;
    std::string_view String(std::size_t at) const;
    Engine::DateTime Date(std::size_t at) const;
    Engine::TimeSpan Duration(std::size_t at) const;
    Engine::Guid Id(std::size_t at) const;

    void ExpectObject(std::size_t at, std::string_view what) const;
    void ExpectArray(std::size_t at, std::string_view what) const;
    // The value of the first member with that name, or None.
    std::size_t Member(std::size_t object, std::string_view name) const;
    // Calls f(name, valueIndex) for every member of an object, in document order.
    template <class F>
    void ForEachMember(std::size_t object, F&& f) const
    {
        const std::size_t end = tokens_[object].end;
        for (std::size_t at = object + 1; at < end;)
        {
            const std::size_t value = at + 1;
            f(Text(at), value);
            at = Next(value);
        }
    }
    template <class F>
    void ForEachItem(std::size_t array, F&& f) const
    {
        const std::size_t end = tokens_[array].end;
        for (std::size_t at = array + 1; at < end; at = Next(at))
            f(at);
    }

    // When the object carries "$type", it must name the expected type.
    void CheckType(std::size_t object, std::string_view expected) const;
    // The "$type" of an object, or empty when it has none.
    std::string_view TypeOf(std::size_t object) const;

    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void Mismatch(std::size_t at, std::string_view typeName) const;

private:
    const Document& document_;
    const std::vector<Document::Token>& tokens_;
};

// Type names compare exactly, or equal once assembly version, culture and key parts are dropped.
bool SameTypeName(std::string_view found, std::string_view expected);

} // namespace Json
