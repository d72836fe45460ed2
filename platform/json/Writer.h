#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/TimeSpan.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Json
{

// Emits one line of JSON with no white space, with the value texts of the save form. Commas
// are placed by the writer: codecs only open and close containers, name members and write values.
class Writer
{
public:
    // typeNames: the save form ("$type" on every record, map and list); otherwise plain JSON.
    Writer(std::string& out, bool typeNames) : out_(out), typeNames_(typeNames) {}

    bool TypeNames() const { return typeNames_; }

    void BeginObject();
    // An object whose first member is already encoded, such as a "$type" member made once per type.
    void BeginObject(std::string_view encodedFirstMember);
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    // A name that needs no escaping (printable ASCII without quotes or backslashes), as the names
    // of described fields are: copied as it is.
    void PlainKey(std::string_view name);
    // A name already in the form `,"name":`; the comma is left out where none belongs.
    void EncodedKey(std::string_view commaAndKey)
    {
        if (needComma_)
            out_.append(commaAndKey);
        else
            out_.append(commaAndKey.data() + 1, commaAndKey.size() - 1);
        needComma_ = false;
    }
    void IntegerKey(std::int64_t value);

    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Float(float value);
    void Double(double value);
    // Quoted and escaped; bytes that are not UTF-8 become U+FFFD so the document stays readable.
    void String(std::string_view text);
    void Date(Engine::DateTime value);
    void Duration(Engine::TimeSpan value);
    void Id(const Engine::Guid& value);

    // The quoted and escaped form of a text, as String writes it.
    static std::string Quoted(std::string_view text);
    static constexpr bool IsPlain(std::string_view text)
    {
        for (const char c : text)
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\')
                return false;
        return true;
    }

private:
    void BeforeValue()
    {
        if (needComma_)
            out_.push_back(',');
        needComma_ = true;
    }
    static void AppendQuoted(std::string& out, std::string_view text);

    std::string& out_;
    bool typeNames_;
    // Whether the next member or item needs a comma: false right after an opening bracket or a
    // key, true after any value (a closed container is a value of the one around it).
    bool needComma_ = false;
};

} // namespace Json
