/*
 * Turns document tokens into typed values, throwing ReadError when a token does not fit. Each
 * accessor switches on the token's kind, takes the stored number or parses the token's text, and
 * ends in Fail or Mismatch, which do not return. Object lookups walk the flat token list, using
 * Next to step over nested containers. Type names are compared on top of those lookups, with
 * assembly details dropped from the name found in the text. Nothing here keeps state between
 * calls.
 */
#include "platform/json/Reader.h"

#include "platform/json/ValueText.h"
#include "platform/runtime/Invariant.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Json
{

namespace
{
// Kinds that a reader of the message would not tell apart share one wording, so True and False are
// both "a boolean".
const char* KindName(Document::Kind kind)
{
    switch (kind)
    {
    case Document::Kind::Null:
        return "null";
    case Document::Kind::False:
    case Document::Kind::True:
        return "a boolean";
    case Document::Kind::Integer:
    case Document::Kind::Unsigned:
    case Document::Kind::Float:
        return "a number";
    case Document::Kind::String:
    case Document::Kind::Key:
        return "a string";
    case Document::Kind::Object:
        return "an object";
    case Document::Kind::Array:
        return "an array";
    }
    return "a value";
}

// Folds ASCII letters of text only, so lower must already be in lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i])
            return false;
    }
    return true;
}

// Drops ", Version=...", ", Culture=..." and ", PublicKeyToken=..." parts of a type name.
std::string StripAssemblyDetails(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size())
    {
        bool skipped = false;
        for (std::string_view part : {", Version=", ", Culture=", ", PublicKeyToken="})
        {
            // Skipping stops before the next comma or bracket. In "[[A, B, Version=1.0,
            // Culture=neutral]], C" the comma after "1.0" starts the next match, and the closing
            // brackets survive, giving "[[A, B]], C".
            if (name.substr(i, part.size()) == part)
            {
                i += part.size();
                while (i < name.size() && name[i] != ',' && name[i] != ']')
                    ++i;
                skipped = true;
                break;
            }
        }
        if (!skipped)
            out.push_back(name[i++]);
    }
    return out;
}
} // namespace

bool SameTypeName(std::string_view found, std::string_view expected)
{
    // Only the found name is stripped, so an expected name that carries a version can match only
    // exactly. The cheap comparison runs first and avoids building a string.
    return found == expected || StripAssemblyDetails(found) == expected;
}

void Reader::Fail(std::string_view message) const
{
    throw ReadError(std::string(message));
}

void Reader::Mismatch(std::size_t at, std::string_view typeName) const
{
    Fail("cannot convert " + std::string(KindName(KindOf(at))) + " to " + std::string(typeName));
}

bool Reader::Bool(std::size_t at) const
{
    switch (KindOf(at))
    {
    case Kind::True:
        return true;
    case Kind::False:
        return false;
    case Kind::String:
        if (EqualsIgnoreCase(Text(at), "true"))
            return true;
        if (EqualsIgnoreCase(Text(at), "false"))
            return false;
        // Other texts, such as "1" or an empty one, end in Mismatch, as numbers do.
        break;
    default:
        break;
    }
    Mismatch(at, "System.Boolean");
}

std::int64_t Reader::Integer(std::size_t at, std::int64_t min, std::int64_t max,
                             std::string_view typeName) const
{
    std::int64_t value = 0;
    switch (KindOf(at))
    {
    case Kind::Integer:
        value = tokens_[at].integer;
        break;
    // Refused whatever max is, because the result is a signed 64-bit integer.
    case Kind::Unsigned:
        Fail("the number " + std::to_string(tokens_[at].unsignedInteger) + " is too large for " +
             std::string(typeName));
    case Kind::Float:
    {
        const double real = Double(at);
        // The range is tested before the cast, since converting a double outside it is undefined.
        // The upper bound is exclusive because 2^63 is a double but not an int64. So 1.5e3 gives
        // 1500, while 1.5 and 1e19 are refused.
        if (real != std::floor(real) || !(real >= -9223372036854775808.0 && real < 9223372036854775808.0))
            Fail("the number " + std::string(Text(at)) + " is not a whole " + std::string(typeName));
        value = static_cast<std::int64_t>(real);
        break;
    }
    case Kind::String:
    {
        const auto parsed = Engine::Invariant::TryParseInt64(Text(at));
        if (!parsed)
            Fail("the text \"" + std::string(Text(at)) + "\" is not a valid " + std::string(typeName));
        value = *parsed;
        break;
    }
    default:
        Mismatch(at, typeName);
    }
    // Numbers from integer, float and text tokens all meet here, so the caller's limits hold for
    // each form: with a max of 255, 256, 2.56e2 and "256" all fail.
    if (value < min || value > max)
        Fail("the number " + std::to_string(value) + " is too large or too small for " +
             std::string(typeName));
    return value;
}

float Reader::Float(std::size_t at) const
{
    switch (KindOf(at))
    {
    case Kind::Integer:
        return static_cast<float>(tokens_[at].integer);
    case Kind::Unsigned:
        return static_cast<float>(tokens_[at].unsignedInteger);
    case Kind::Float:
    {
        // Straight from the text: rounding through double first could land on the wrong float.
        const std::string_view text = Text(at);
        float value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number counts only when from_chars used the whole text. A result out of range
        // reports an error instead of a value and goes on to the fallback below.
        if (error == std::errc() && end == text.data() + text.size())
            return value;
        if (const auto parsed = Engine::Invariant::TryParseFloat(text))
            return *parsed; // beyond the range: an infinity or zero
        break;
    }
    case Kind::String:
        if (const auto parsed = Engine::Invariant::TryParseFloat(Text(at)))
            return *parsed;
        Fail("the text \"" + std::string(Text(at)) + "\" is not a valid System.Single");
    default:
        break;
    }
    Mismatch(at, "System.Single");
}

double Reader::Double(std::size_t at) const
{
    switch (KindOf(at))
    {
    case Kind::Integer:
        return static_cast<double>(tokens_[at].integer);
    case Kind::Unsigned:
        return static_cast<double>(tokens_[at].unsignedInteger);
    case Kind::Float:
    {
        const std::string_view text = Text(at);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // As in Float, from_chars gives no value for a number such as 1e-400, so the fallback
        // parser decides it.
        if (error == std::errc() && end == text.data() + text.size())
            return value;
        if (const auto parsed = Engine::Invariant::TryParseDouble(text))
            return *parsed;
        break;
    }
    case Kind::String:
        if (const auto parsed = Engine::Invariant::TryParseDouble(Text(at)))
            return *parsed;
        Fail("the text \"" + std::string(Text(at)) + "\" is not a valid System.Double");
    default:
        break;
    }
    Mismatch(at, "System.Double");
}

// Numbers and booleans are not turned into text here; only a String token is accepted.
std::string_view Reader::String(std::size_t at) const
{
    if (KindOf(at) != Kind::String)
        Mismatch(at, "System.String");
    return Text(at);
}

Engine::DateTime Reader::Date(std::size_t at) const
{
    if (KindOf(at) == Kind::String)
        if (const auto value = ParseDate(Text(at)))
            return *value;
    // A text that failed to parse is quoted in the error, while a token of another kind is
    // reported by its kind. Duration and Id follow the same pattern.
    if (KindOf(at) == Kind::String)
        Fail("the text \"" + std::string(Text(at)) + "\" is not a valid System.DateTime");
    Mismatch(at, "System.DateTime");
}

Engine::TimeSpan Reader::Duration(std::size_t at) const
{
    if (KindOf(at) == Kind::String)
        if (const auto value = ParseDuration(Text(at)))
            return *value;
    if (KindOf(at) == Kind::String)
        Fail("the text \"" + std::string(Text(at)) + "\" is not a valid System.TimeSpan");
    Mismatch(at, "System.TimeSpan");
}

Engine::Guid Reader::Id(std::size_t at) const
{
    if (KindOf(at) == Kind::String)
        if (const auto value = Engine::Guid::TryParse(Text(at)))
            return *value;
    if (KindOf(at) == Kind::String)
        Fail("the text \"" + std::string(Text(at)) + "\" is not a valid System.Guid");
    Mismatch(at, "System.Guid");
}

void Reader::ExpectObject(std::size_t at, std::string_view what) const
{
    if (KindOf(at) != Kind::Object)
        Mismatch(at, what);
}

void Reader::ExpectArray(std::size_t at, std::string_view what) const
{
    if (KindOf(at) != Kind::Array)
        Mismatch(at, what);
}

// Names and values alternate in the token list. For {"a":[1,2],"b":3} the tokens are object 0, "a"
// 1, array 2, its items 3 and 4, "b" 5 and the number 6. Looking for "b" starts at 1, jumps from
// the array to 5 and returns 6. Names inside nested values are never compared.
std::size_t Reader::Member(std::size_t object, std::string_view name) const
{
    const std::size_t end = tokens_[object].end;
    for (std::size_t at = object + 1; at < end;)
    {
        if (Text(at) == name)
            return at + 1;
        at = Next(at + 1);
    }
    return None;
}

// A "$type" that is an empty string gives the same answer as no "$type" at all.
std::string_view Reader::TypeOf(std::size_t object) const
{
    const std::size_t at = Member(object, "$type");
    if (at == None)
        return {};
    if (KindOf(at) != Kind::String)
        Fail("\"$type\" must be a string");
    return Text(at);
}

void Reader::CheckType(std::size_t object, std::string_view expected) const
{
    const std::string_view found = TypeOf(object);
    // An object without a type name passes, so plain JSON can be read as well as the save form.
    if (!found.empty() && !SameTypeName(found, expected))
        Fail("type specified in JSON '" + std::string(found) + "' does not fit '" + std::string(expected) +
             "'");
}

} // namespace Json
