#include "platform/json/Writer.h"

#include "platform/json/ValueText.h"

#include <charconv>
#include <cmath>

namespace Json
{

namespace
{
constexpr char Hex[] = "0123456789abcdef";

void AppendUnicodeEscape(std::string& out, unsigned code)
{
    out += "\\u";
    out.push_back(Hex[(code >> 12) & 0xF]);
    out.push_back(Hex[(code >> 8) & 0xF]);
    out.push_back(Hex[(code >> 4) & 0xF]);
    out.push_back(Hex[code & 0xF]);
}

// Length of the well-formed UTF-8 sequence at text[i], or 0.
std::size_t SequenceLength(std::string_view text, std::size_t i, unsigned& code)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    std::size_t length = 0;
    unsigned min = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        code = lead & 0x1F;
        min = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        code = lead & 0x0F;
        min = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        code = lead & 0x07;
        min = 0x10000;
    }
    else
        return 0;
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
    {
        const unsigned next = byte(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

void Writer::BeforeValue()
{
    if (afterKey_)
    {
        afterKey_ = false;
        return;
    }
    if (!needComma_.empty())
    {
        if (needComma_.back())
            out_.push_back(',');
        needComma_.back() = true;
    }
}

void Writer::BeginObject()
{
    BeforeValue();
    out_.push_back('{');
    needComma_.push_back(false);
}

void Writer::EndObject()
{
    out_.push_back('}');
    needComma_.pop_back();
}

void Writer::BeginArray()
{
    BeforeValue();
    out_.push_back('[');
    needComma_.push_back(false);
}

void Writer::EndArray()
{
    out_.push_back(']');
    needComma_.pop_back();
}

void Writer::Key(std::string_view name)
{
    BeforeValue();
    AppendQuoted(name);
    out_.push_back(':');
    afterKey_ = true;
}

void Writer::Null()
{
    BeforeValue();
    out_ += "null";
}

void Writer::Bool(bool value)
{
    BeforeValue();
    out_ += value ? "true" : "false";
}

void Writer::Integer(std::int64_t value)
{
    BeforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void Writer::Float(float value)
{
    BeforeValue();
    // Non-finite values have no JSON number: they go as their names in a string.
    const bool quoted = !std::isfinite(value);
    if (quoted)
        out_.push_back('"');
    AppendFloat(out_, value);
    if (quoted)
        out_.push_back('"');
}

void Writer::Double(double value)
{
    BeforeValue();
    const bool quoted = !std::isfinite(value);
    if (quoted)
        out_.push_back('"');
    AppendDouble(out_, value);
    if (quoted)
        out_.push_back('"');
}

void Writer::String(std::string_view text)
{
    BeforeValue();
    AppendQuoted(text);
}

void Writer::AppendQuoted(std::string_view text)
{
    out_.push_back('"');
    std::size_t i = 0;
    std::size_t plainStart = 0;
    const auto flush = [&](std::size_t end) { out_.append(text.data() + plainStart, end - plainStart); };
    while (i < text.size())
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80)
        {
            ++i;
            continue;
        }
        flush(i);
        if (c < 0x80)
        {
            switch (c)
            {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            default:
                AppendUnicodeEscape(out_, c);
            }
            ++i;
        }
        else
        {
            unsigned code = 0;
            const std::size_t length = SequenceLength(text, i, code);
            if (length == 0)
            {
                out_ += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no valid sequence
                ++i;
            }
            else if (code == 0x85 || code == 0x2028 || code == 0x2029)
            {
                // Line separators some readers treat as line ends: escaped as the reference writer does.
                AppendUnicodeEscape(out_, code);
                i += length;
            }
            else
            {
                out_.append(text.data() + i, length);
                i += length;
            }
        }
        plainStart = i;
    }
    flush(i);
    out_.push_back('"');
}

void Writer::Date(Engine::DateTime value)
{
    BeforeValue();
    out_.push_back('"');
    AppendDate(out_, value);
    out_.push_back('"');
}

void Writer::Duration(Engine::TimeSpan value)
{
    BeforeValue();
    out_.push_back('"');
    out_ += value.ToString();
    out_.push_back('"');
}

void Writer::Id(const Engine::Guid& value)
{
    BeforeValue();
    out_.push_back('"');
    out_ += value.ToString();
    out_.push_back('"');
}

} // namespace Json
