/*
 * Turns a JSON object into a flat map from key to text by handling the parser's events one at a
 * time. The reader follows the depth: a scalar at depth 1 is stored under the current key, while a
 * nested value is rebuilt piece by piece in one buffer and stored when its last bracket closes. A
 * handler that returns false stops the parse, and this becomes an exception, so a caller gets
 * either a complete result or none.
 */
#include "platform/services/remoteconfig/RemoteValuesFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace Services
{
namespace
{

// Collects the values from the parser's events. Depth 1 is the file's object; a list or an
// object below it is written back as compact JSON text while it stays within the limits.
class ValuesReader
{
public:
    using Json = nlohmann::json;

    explicit ValuesReader(RemoteValuesFile& result) : result_(result) {}

    bool null() { return Scalar("null", false); }
    bool boolean(bool value) { return Scalar(value ? "true" : "false", false); }
    bool number_integer(Json::number_integer_t value) { return Scalar(std::to_string(value), false); }
    // The parser sends non-negative integers here, which lets 18446744073709551615 keep its digits
    // although it is beyond the signed range.
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(std::to_string(value), false); }
    // The raw text is kept, so 0.150 does not become 0.15.
    bool number_float(Json::number_float_t, const Json::string_t& raw) { return Scalar(raw, false); }
    bool string(Json::string_t& value) { return Scalar(value, true); }
    bool binary(Json::binary_t&) { return false; }

    bool key(Json::string_t& name)
    {
        if (depth_ == 1)
        {
            // Stays unchanged while a nested value is read, since deeper keys go into the text;
            // Close still needs it to store the result.
            key_ = std::move(name);
            return true;
        }
        Separate();
        // Dumping the name puts back the quotes and escapes that the parser removed.
        Append(Json(name).dump());
        Append(":");
        afterKey_ = true;
        return true;
    }

    bool start_object(std::size_t) { return Open('{'); }
    bool end_object() { return Close('}'); }
    bool start_array(std::size_t) { return Open('['); }
    bool end_array() { return Close(']'); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        error_ = error.what();
        return false;
    }

    const std::string& Error() const { return error_; }
    bool NotAnObjectOfValues() const { return notAnObject_; }

private:
    // A value that is not a list or an object: a member of the file's object, or part of a
    // nested value's text.
    bool Scalar(const std::string& text, bool isString)
    {
        // A lone string, number or word is valid JSON but has no keys to store.
        if (depth_ == 0)
            return NotAnObject();
        if (depth_ == 1)
        {
            // isString separates the string "null", which is kept, from a real null. The erase
            // also drops a value that the same key got earlier in the file.
            if (text == "null" && !isString)
                result_.values.erase(key_);
            else if (text.size() > RemoteValuesFile::MaxValueBytes)
                LeaveOut(TooLong());
            else
                result_.values.insert_or_assign(key_, text);
            return true;
        }
        Separate();
        // A string needs its quotes and escapes again; numbers and words already are JSON text.
        Append(isString ? Json(text).dump() : text);
        return true;
    }

    bool Open(char bracket)
    {
        if (depth_ == 0 && bracket == '[')
            return NotAnObject();
        ++depth_;
        if (depth_ == 1)
            return true;
        // Depth 2 means that a member's own list or object begins, so what the previous one left
        // behind is cleared.
        if (depth_ == 2)
        {
            text_.clear();
            tooDeep_ = false;
            tooLong_ = false;
            first_.clear();
            afterKey_ = false;
        }
        else
            Separate();
        // A member holding 63 nested lists reaches depth 64 and is kept; a 64th list sets the
        // flag. From then on Append adds nothing, but the brackets are still counted so that the
        // end of the value is found.
        if (depth_ > RemoteValuesFile::MaxDepth)
            tooDeep_ = true;
        Append(std::string_view(&bracket, 1));
        first_.push_back(true);
        return true;
    }

    bool Close(char bracket)
    {
        // Lowered first, so depth 1 below means that the member's value has just ended.
        --depth_;
        if (depth_ == 0)
            return true;
        first_.pop_back();
        Append(std::string_view(&bracket, 1));
        if (depth_ == 1)
        {
            if (tooDeep_)
                LeaveOut("nests deeper than " + std::to_string(RemoteValuesFile::MaxDepth) + " levels");
            else if (tooLong_)
                LeaveOut(TooLong());
            else
                result_.values.insert_or_assign(key_, std::move(text_));
            text_ = std::string();
        }
        return true;
    }

    // The comma before an element of a nested list or object, unless it is the first or the
    // value of a member.
    void Separate()
    {
        // The comma was already written before the key. For {"a":1,"b":2} the calls for the two
        // values only clear this flag, and the call for "b" writes the comma.
        if (afterKey_)
        {
            afterKey_ = false;
            return;
        }
        if (first_.empty())
            return;
        if (!first_.back())
            Append(",");
        first_.back() = false;
    }

    void Append(std::string_view piece)
    {
        if (tooDeep_ || tooLong_)
            return;
        // Checked before adding, so the buffer never grows past the limit; once it would, the
        // partial text is dropped and later pieces are ignored.
        if (text_.size() + piece.size() > RemoteValuesFile::MaxValueBytes)
        {
            tooLong_ = true;
            text_ = std::string();
            return;
        }
        text_ += piece;
    }

    static std::string TooLong()
    {
        return "is longer than " + std::to_string(RemoteValuesFile::MaxValueBytes) + " bytes";
    }

    void LeaveOut(const std::string& why)
    {
        // Removes what an earlier member of the same name stored: the last one decides, even when
        // it cannot be kept.
        result_.values.erase(key_);
        result_.warnings.push_back("The remote value of " + key_ + " " + why + " and is left out");
    }

    bool NotAnObject()
    {
        notAnObject_ = true;
        return false;
    }

    RemoteValuesFile& result_;
    int depth_ = 0;
    std::string key_;
    std::string text_;
    // One flag for each open bracket of the nested value, true until its first element has been
    // written.
    std::vector<bool> first_;
    bool afterKey_ = false;
    bool tooDeep_ = false;
    bool tooLong_ = false;
    bool notAnObject_ = false;
    std::string error_;
};

} // namespace

namespace
{

template <class Input>
RemoteValuesFile Parse(Input&& in)
{
    RemoteValuesFile result;
    ValuesReader reader(result);
    // The parser also refuses text after the object, such as {"A": 1} trailing.
    if (!nlohmann::json::sax_parse(std::forward<Input>(in), &reader))
    {
        // Asked first, because a stop made by a handler leaves no parser error to report.
        if (reader.NotAnObjectOfValues())
            throw RemoteValuesFileError("not a JSON object of keys and values");
        throw RemoteValuesFileError(
            "not JSON (" + (reader.Error().empty() ? std::string("malformed") : reader.Error()) + ")");
    }
    return result;
}

} // namespace

RemoteValuesFile RemoteValuesFile::Read(const std::filesystem::path& file)
{
    // With an error code, a failed lookup does not throw a filesystem exception, which callers
    // catching RemoteValuesFileError would miss.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        throw RemoteValuesFileError("no such file");
    // On some platforms a folder can be opened as a stream and fails only when it is read, so it
    // is ruled out before.
    if (std::filesystem::is_directory(status))
        throw RemoteValuesFileError("a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw RemoteValuesFileError("cannot be read");
    RemoteValuesFile result = Parse(in);
    if (in.bad())
        throw RemoteValuesFileError("cannot be read");
    return result;
}

RemoteValuesFile RemoteValuesFile::FromText(std::string_view text)
{
    return Parse(text);
}

} // namespace Services
