#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/TimeSpan.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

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

private:
    void BeforeValue();
    void AppendQuoted(std::string_view text);

    std::string& out_;
    bool typeNames_;
    // Per open container: whether the next item needs a comma; keys place their own commas.
    std::vector<bool> needComma_;
    bool afterKey_ = false;
};

} // namespace Json
