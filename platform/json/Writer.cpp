/*
 * Builds JSON text directly in one output string as the calls arrive, without keeping a tree. The
 * flag needComma_ links the calls: it is set once a value is complete and cleared after an opening
 * bracket or a key, so the next call knows whether a comma is due. The caller has to pair each
 * begin with its end and give a key before each object member, because these methods do not check
 * it. Text goes through one quoting routine that also repairs invalid UTF-8.
 */
#include "platform/json/Writer.h"

#include "platform/json/ValueText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Json
{

namespace
{
constexpr char Hex[] = "0123456789abcdef";

// Bytes written as they are: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> PlainBytes = []
{
    // Bytes from 0x80 up stay false, which sends them through the UTF-8 check. The table is
    // computed at compile time.
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

// Four hex digits reach only to 0xFFFF. The callers pass control characters and three separators,
// all below that.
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
    // A plain char may be signed, so bytes are widened through unsigned char before they are
    // compared.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    std::size_t length = 0;
    unsigned min = 0;
    // 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which must take
    // one byte.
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
    // A sequence cut off by the end of the text is invalid and must not be read past it.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
    {
        const unsigned next = byte(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 80 A8 goes from 0x2 to 0x80 to 0x2028.
        code = code << 6 | (next & 0x3F);
    }
    // The minimum rejects values spelled with more bytes than they need, such as E0 80 80 for
    // zero. Surrogates and values past U+10FFFF are no characters in UTF-8 either.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

void Writer::BeginObject()
{
    BeforeValue();
    out_.push_back('{');
    needComma_ = false;
}

// The member must arrive fully encoded, key and value. Unlike the other overload this one does not
// clear needComma_, because a member already stands after the brace.
void Writer::BeginObject(std::string_view encodedFirstMember)
{
    BeforeValue();
    out_.push_back('{');
    out_.append(encodedFirstMember);
}

void Writer::EndObject()
{
    out_.push_back('}');
    // The closed object is itself a complete value, so whatever follows it needs a comma.
    needComma_ = true;
}

void Writer::BeginArray()
{
    BeforeValue();
    out_.push_back('[');
    needComma_ = false;
}

void Writer::EndArray()
{
    out_.push_back(']');
    needComma_ = true;
}

// For keys of arbitrary text: the name is escaped here, which PlainKey leaves out.
void Writer::Key(std::string_view name)
{
    BeforeValue();
    AppendQuoted(out_, name);
    out_.push_back(':');
    needComma_ = false;
}

// The name is copied without escaping, so it must hold no quote, backslash, control character or
// invalid UTF-8.
void Writer::PlainKey(std::string_view name)
{
    // One append of the whole `,"name":`.
    char buffer[96];
    std::size_t length = 0;
    // The four extra bytes are the comma, two quotes and the colon, so names of up to 92 bytes use
    // the buffer.
    if (name.size() + 4 <= sizeof buffer)
    {
        if (needComma_)
            buffer[length++] = ',';
        buffer[length++] = '"';
        name.copy(buffer + length, name.size());
        length += name.size();
        buffer[length++] = '"';
        buffer[length++] = ':';
        out_.append(buffer, length);
    }
    else
    {
        if (needComma_)
            out_.push_back(',');
        out_.push_back('"');
        out_.append(name);
        out_.append("\":");
    }
    needComma_ = false;
}

// JSON keys are strings, so the number is quoted: 7 becomes "7": with a comma in front when one is
// due.
void Writer::IntegerKey(std::int64_t value)
{
    char buffer[32];
    std::size_t length = 0;
    if (needComma_)
        buffer[length++] = ',';
    buffer[length++] = '"';
    length = static_cast<std::size_t>(std::to_chars(buffer + length, buffer + sizeof buffer, value).ptr - buffer);
    buffer[length++] = '"';
    buffer[length++] = ':';
    out_.append(buffer, length);
    needComma_ = false;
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
    // The longest value, INT64_MIN, takes 20 characters, and the comma makes 21, so to_chars
    // cannot run out of room.
    char buffer[24];
    std::size_t length = 0;
    if (needComma_)
        buffer[length++] = ',';
    // The comma is handled here in place of BeforeValue so that it goes out in the same append as
    // the digits.
    needComma_ = true;
    length = static_cast<std::size_t>(std::to_chars(buffer + length, buffer + sizeof buffer, value).ptr - buffer);
    out_.append(buffer, length);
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
    AppendQuoted(out_, text);
}

// Gives the same encoding as a separate string and leaves the output and the comma state
// untouched.
std::string Writer::Quoted(std::string_view text)
{
    std::string out;
    AppendQuoted(out, text);
    return out;
}

// Copies unchanged bytes in runs and stops only where something must be replaced. For a"b it
// flushes a, writes the escaped quote, restarts the run at b and flushes that at the end.
void Writer::AppendQuoted(std::string& out, std::string_view text)
{
    out.push_back('"');
    std::size_t i = 0;
    std::size_t plainStart = 0;
    const auto flush = [&](std::size_t end) { out.append(text.data() + plainStart, end - plainStart); };
    while (i < text.size())
    {
        if (PlainBytes[static_cast<unsigned char>(text[i])])
        {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        // The pending run has to go out before the replacement, or the output would be out of
        // order.
        flush(i);
        if (c < 0x80)
        {
            switch (c)
            {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                AppendUnicodeEscape(out, c);
            }
            ++i;
        }
        else
        {
            unsigned code = 0;
            const std::size_t length = SequenceLength(text, i, code);
            if (length == 0)
            {
                out += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no valid sequence
                // Only one byte is skipped, so the following ones are examined afresh: after a
                // stray 0xC3 a space is still copied as a space.
                ++i;
            }
            else if (code == 0x85 || code == 0x2028 || code == 0x2029)
            {
                // Line separators some readers treat as line ends: escaped as the reference writer does.
                AppendUnicodeEscape(out, code);
                i += length;
            }
            else
            {
                out.append(text.data() + i, length);
                i += length;
            }
        }
        plainStart = i;
    }
    // Writes the last run; a text without special bytes is copied here in one piece.
    flush(i);
    out.push_back('"');
}

void Writer::Date(Engine::DateTime value)
{
    BeforeValue();
    out_.push_back('"');
    // A date consists of digits and a few signs that need no escaping, so it can go between the
    // quotes directly.
    AppendDate(out_, value);
    out_.push_back('"');
}

void Writer::Duration(Engine::TimeSpan value)
{
    BeforeValue();
    out_.push_back('"');
    // This text is appended without escaping, so ToString must not produce quotes, backslashes or
    // control characters.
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
