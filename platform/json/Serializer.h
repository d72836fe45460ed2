#pragma once

#include "platform/json/Codec.h"
#include "platform/json/CollectionCodec.h"
#include "platform/json/Document.h"
#include "platform/json/ReadError.h"
#include "platform/json/Reader.h"
#include "platform/json/RecordCodec.h"
#include "platform/json/Writer.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Reading and writing described values as JSON text.
namespace Json
{

enum class Form
{
    Save,  // "$type" on every record, map and list; lists as "$type" and "$values"
    Plain, // ordinary JSON, for remote files
};

// A value read from a text: the value, nothing (a text that is empty or null), or an error
// that says why the text could not be read.
template <class T>
struct ReadResult
{
    std::optional<T> value;
    std::string error;

    bool Failed() const { return !error.empty(); }
};

namespace Detail
{
bool IsBlank(std::string_view text);
} // namespace Detail

template <class T>
void WriteTo(std::string& out, const T& value, Form form = Form::Save)
{
    Writer writer(out, form == Form::Save);
    Codec<T>::Write(writer, value);
}

template <class T>
std::string Write(const T& value, Form form = Form::Save)
{
    std::string out;
    WriteTo(out, value, form);
    return out;
}

// Reads into an existing value (the members found overwrite it). Answers false with the reason
// on a text that cannot be read, false with an empty reason on a blank or null text.
template <class T>
bool ReadInto(std::string_view text, T& value, std::string& error)
{
    error.clear();
    if (Detail::IsBlank(text))
        return false;
    Document document;
    if (!document.Parse(text, error))
        return false;
    const Reader reader(document);
    if (reader.IsNull(0))
        return false;
    try
    {
        Codec<T>::Read(reader, 0, value);
        return true;
    }
    catch (const ReadError& failure)
    {
        error = failure.what();
    }
    catch (const std::exception& failure)
    {
        error = failure.what();
    }
    return false;
}

template <class T>
ReadResult<T> Read(std::string_view text)
{
    ReadResult<T> result;
    T value{};
    if (ReadInto(text, value, result.error))
        result.value = std::move(value);
    return result;
}

// A deep copy by a round trip through the save form.
template <class T>
T DeepCopy(const T& value)
{
    ReadResult<T> copy = Read<T>(Write(value));
    if (!copy.value)
        throw std::logic_error("a value could not be copied through its JSON form: " + copy.error);
    return std::move(*copy.value);
}

} // namespace Json
