/*
 * Turns JSON text into a Document's flat token list in one forward pass. Document::Parse copies
 * the text, then the Tokenizer reads the original while it adds tokens and overwrites the copy
 * wherever a string has escapes. Offsets count from the same first byte in both, so a token's text
 * is looked up in the copy. Values drives the loop: Value reads a scalar or opens containers, and
 * Values then handles commas and closing brackets. A step that fails sets the error and returns
 * false, which its callers pass up until Parse drops the tokens.
 */
#include "platform/json/Document.h"

#include "platform/runtime/Hex.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Json
{

namespace
{

// Bytes a string may hold as they are: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> PlainStringBytes = []
{
    std::array<bool, 256> plain{};
    // Control characters and bytes from 0x80 up stay false, which sends String to its slower loop.
    // 0x7F counts as plain, since JSON lets it stand unescaped.
    for (int c = 0x20; c < 0x80; ++c)
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
}();

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Writes the code point as UTF-8; never more bytes than its escape took.
char* PutUtf8(char* out, std::uint32_t code)
{
    // Each continuation byte carries six bits: U+20AC takes the three-byte branch and gives E2 82
    // AC. Four bytes arise only from a surrogate pair, whose two escapes took twelve.
    if (code < 0x80)
        *out++ = static_cast<char>(code);
    else if (code < 0x800)
    {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Length of the well-formed UTF-8 sequence at p (RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end)
{
    const unsigned lead = p[0];
    std::size_t length = 0;
    // Bounds of the second byte, narrowed for four leads: E0 below A0 and F0 below 90 would be
    // overlong, ED above 9F a surrogate, F4 above 8F beyond U+10FFFF. So ED A0 80, which would be
    // U+D800, is refused.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return 0;
    // The length test comes first, so p[1] is not read past the end. The caller must pass at least
    // one byte.
    if (static_cast<std::size_t>(end - p) < length || p[1] < low || p[1] > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (p[k] < 0x80 || p[k] > 0xBF)
            return 0;
    return length;
}

// One pass over the text, without recursion: containers open and close on a bounded stack.
// Accepts exactly RFC 8259 JSON (as the JSON library does): no comments, no trailing commas,
// strings of well-formed UTF-8, numbers that fit a double. `copy` holds the same bytes as the
// text; a string with escapes is decoded in place there, as it never grows.
class Tokenizer
{
public:
    // Nothing is copied here: the text, the token list and the copy must outlive the tokenizer,
    // and the copy needs as many bytes as the text.
    Tokenizer(std::string_view text, std::vector<Document::Token>& tokens, char* copy)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), tokens_(tokens), copy_(copy)
    {
    }

    // Skipping the mark moves p_ but not begin_, so offsets still match the copy, which keeps the
    // mark.
    bool Run(std::string& error)
    {
        // A byte order mark may start the text.
        if (end_ - p_ >= 3 && p_[0] == '\xEF' && p_[1] == '\xBB' && p_[2] == '\xBF')
            p_ += 3;
        if (!Values())
        {
            error = error_;
            return false;
        }
        return true;
    }

private:
    using Kind = Document::Kind;

    // A container not closed yet. It holds the token's index, not a pointer, because the token
    // vector may move as it grows.
    struct Open
    {
        std::uint32_t token;
        bool object;
    };

    bool Values()
    {
        // Each pass reads one value. For "[1,2]" the first pass opens the array and reads 1, the
        // comma starts the second pass, which reads 2, and the bracket then brings the depth back
        // to 0, where the end is checked.
        for (;;)
        {
            if (!Value())
                return false;
            // After a value: close what ends here, then go on to the next member or item.
            for (;;)
            {
                SkipSpace();
                // A zero byte ends the text, as it does for the JSON library: a save file padded
                // with zeros after its text still reads.
                if (depth_ == 0)
                    return p_ == end_ || *p_ == '\0' || Fail("unexpected content after the value");
                const Open& open = stack_[depth_ - 1];
                if (p_ == end_)
                    return Fail("unexpected end of input");
                if (*p_ == ',')
                {
                    ++p_;
                    if (open.object && !MemberName())
                        return false;
                    // A value must follow now, which is how trailing commas are refused: in "[1,]"
                    // Value meets the bracket and fails, and in an object MemberName misses its
                    // quote.
                    break;
                }
                if (*p_ != (open.object ? '}' : ']'))
                    return Fail(open.object ? "expected ',' or '}'" : "expected ',' or ']'");
                ++p_;
                // The loop goes on, as the closed container is itself a finished value of the one
                // around it; "]]" closes two levels here.
                Close();
            }
        }
    }

    // One value, or the opening of a container and its first value; an empty container is
    // closed again at once.
    bool Value()
    {
        for (;;)
        {
            SkipSpace();
            if (p_ == end_)
                return Fail("unexpected end of input; expected a value");
            switch (*p_)
            {
            case '{':
                if (!Push(Kind::Object))
                    return false;
                SkipSpace();
                if (p_ != end_ && *p_ == '}')
                {
                    ++p_;
                    Close();
                    return true;
                }
                if (!MemberName())
                    return false;
                // The name and colon are read, so the next round reads the member's value. Going
                // round instead of recursing keeps the call stack flat for nested input.
                continue;
            case '[':
                if (!Push(Kind::Array))
                    return false;
                SkipSpace();
                if (p_ != end_ && *p_ == ']')
                {
                    ++p_;
                    Close();
                    return true;
                }
                continue;
            case '"':
                return String(Kind::String);
            case 't':
                return Literal("true", Kind::True);
            case 'f':
                return Literal("false", Kind::False);
            case 'n':
                return Literal("null", Kind::Null);
            default:
                if (*p_ == '-' || IsDigit(*p_))
                    return Number();
                return Fail("unexpected character; expected a value");
            }
        }
    }

    // A member's name and its colon.
    bool MemberName()
    {
        SkipSpace();
        if (p_ == end_ || *p_ != '"')
            return Fail("expected a member name");
        // The Key token lands directly before the tokens of its value.
        if (!String(Kind::Key))
            return false;
        SkipSpace();
        if (p_ == end_ || *p_ != ':')
            return Fail("expected ':'");
        ++p_;
        return true;
    }

    bool Push(Kind kind)
    {
        // Tested before the write, as stack_ has exactly MaxDepth slots: level 64 still opens and
        // level 65 fails. This message carries no line or column.
        if (depth_ >= Document::MaxDepth)
        {
            error_ = "nesting deeper than " + std::to_string(Document::MaxDepth) + " levels";
            return false;
        }
        // The size is taken before Add appends, so it is the index of the container's own token.
        stack_[depth_++] = {static_cast<std::uint32_t>(tokens_.size()), kind == Kind::Object};
        Add(kind);
        ++p_;
        return true;
    }

    // For "[1,2]" the array is token 0, its items are 1 and 2, and its end becomes 3; an empty
    // container ends at its own index plus one.
    void Close() { tokens_[stack_[--depth_].token].end = static_cast<std::uint32_t>(tokens_.size()); }

    // The returned reference holds only until the next Add, which may move the tokens.
    Document::Token& Add(Kind kind)
    {
        Document::Token& token = tokens_.emplace_back();
        token.kind = kind;
        return token;
    }

    void SkipSpace()
    {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    // Compares just the word's own letters: "nullx" yields a Null token, and the x is then refused
    // by Values.
    bool Literal(std::string_view word, Kind kind)
    {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return Fail("invalid literal");
        p_ += word.size();
        Add(kind);
        return true;
    }

    bool Number()
    {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_ || !IsDigit(*p_))
            return Fail("invalid number; expected a digit");
        const char* digits = p_;
        // A leading zero stands alone, so "012" ends after the 0 and the next digit is refused by
        // Values.
        if (*p_ == '0')
            ++p_;
        else
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        const char* integerEnd = p_;
        // A fraction or an exponent clears this, so "1.0" and "1e2" become Float even though their
        // values are whole.
        bool whole = true;
        if (p_ != end_ && *p_ == '.')
        {
            whole = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_))
                return Fail("invalid number; expected a digit after '.'");
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E'))
        {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !IsDigit(*p_))
                return Fail("invalid number; expected a digit in the exponent");
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        if (whole)
        {
            // Up to 19 digits always fit an unsigned 64-bit number; more may.
            std::uint64_t magnitude = 0;
            bool fits = true;
            for (const char* d = digits; d != integerEnd; ++d)
            {
                const auto digit = static_cast<std::uint64_t>(*d - '0');
                // Tests before multiplying, so the product cannot wrap. With magnitude
                // 1844674407370955161, a digit 5 gives the largest uint64 and passes; a digit 6
                // lowers the limit to 1844674407370955160 and fails.
                if (magnitude > (UINT64_MAX - digit) / 10)
                {
                    fits = false;
                    break;
                }
                magnitude = magnitude * 10 + digit;
            }
            if (fits && !negative && magnitude <= static_cast<std::uint64_t>(INT64_MAX))
            {
                Add(Kind::Integer).integer = static_cast<std::int64_t>(magnitude);
                return true;
            }
            // The negative side reaches one further than the positive one, to 2^63. "-0" also
            // lands here and becomes the integer 0.
            if (fits && negative && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1)
            {
                // Negated while still unsigned, where wrapping is defined; negating 2^63 as a
                // signed number would overflow.
                Add(Kind::Integer).integer = static_cast<std::int64_t>(0 - magnitude);
                return true;
            }
            if (fits && !negative)
            {
                Add(Kind::Unsigned).unsignedInteger = magnitude;
                return true;
            }
            // Beyond 64 bits: kept as a number of its own text, as any other.
        }
        // Checked only for range: the token keeps the number's text, and the converted double is
        // thrown away.
        if (!FitsDouble(start, p_))
            return Fail("number overflow parsing '" + std::string(start, p_) + "'");
        Document::Token& token = Add(Kind::Float);
        token.textOffset = static_cast<std::uint32_t>(start - begin_);
        token.textLength = static_cast<std::uint32_t>(p_ - start);
        return true;
    }

    // Whether the number's value is finite as a double (tiny values round to zero and fit).
    static bool FitsDouble(const char* start, const char* end)
    {
        // A rough decimal exponent settles nearly every number without converting it.
        long exponent = 0;
        long digitsBeforePoint = 0;
        const char* p = start;
        if (*p == '-')
            ++p;
        // Leading zeros are passed over so that they do not count towards the size.
        while (p != end && *p == '0')
            ++p;
        while (p != end && IsDigit(*p))
        {
            ++digitsBeforePoint;
            ++p;
        }
        while (p != end && *p != 'e' && *p != 'E')
            ++p;
        if (p != end)
        {
            // Number has already checked the grammar, so at least one digit follows the e and its
            // sign.
            ++p;
            const bool negative = *p == '-';
            if (*p == '+' || *p == '-')
                ++p;
            for (; p != end; ++p)
                if (exponent < 100000)
                    exponent = exponent * 10 + (*p - '0');
            if (negative)
                exponent = -exponent;
        }
        // The value is below ten to the power of this sum, so under 300 it is well within a
        // double's range of about 1.8e308. "1e400" gives 401 and is converted; so is "0e999",
        // which passes as zero.
        if (digitsBeforePoint + exponent < 300)
            return true;
        // strtod needs a terminating zero, which the middle of the text does not offer.
        const std::string text(start, end);
        return std::isfinite(std::strtod(text.c_str(), nullptr));
    }

    // Adds a String or Key token with p_ on the opening quote, and leaves p_ past the closing one.
    bool String(Kind kind)
    {
        ++p_; // the opening quote
        const char* start = p_;
        // Most strings hold no escapes: they are kept where they stand in the text.
        while (p_ != end_ && PlainStringBytes[static_cast<unsigned char>(*p_)])
            ++p_;
        if (p_ != end_ && *p_ == '"')
        {
            Document::Token& token = Add(kind);
            token.textOffset = static_cast<std::uint32_t>(start - begin_);
            token.textLength = static_cast<std::uint32_t>(p_ - start);
            ++p_;
            return true;
        }
        // Otherwise decoded in place in the copy, behind the reading position.
        char* const first = copy_ + (start - begin_);
        // The plain bytes scanned so far already stand in the copy, so writing starts at the same
        // offset as reading and falls behind with each escape.
        out_ = copy_ + (p_ - begin_);
        for (;;)
        {
            if (p_ == end_)
                return Fail("invalid string: missing closing quote");
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"')
                break;
            if (c == '\\')
            {
                if (!Escape())
                    return false;
                continue;
            }
            if (c < 0x20)
                return Fail("invalid string: control character must be escaped");
            std::size_t length = 1;
            if (c >= 0x80)
            {
                // A sequence is checked whole before its bytes are copied, so a cut or overlong
                // one never reaches a token.
                length = Utf8Length(reinterpret_cast<const unsigned char*>(p_),
                                    reinterpret_cast<const unsigned char*>(end_));
                if (length == 0)
                    return Fail("invalid string: ill-formed UTF-8 byte");
            }
            for (std::size_t k = 0; k < length; ++k)
                *out_++ = p_[k];
            p_ += length;
        }
        ++p_;
        Document::Token& token = Add(kind);
        token.textOffset = static_cast<std::uint32_t>(first - copy_);
        token.textLength = static_cast<std::uint32_t>(out_ - first);
        return true;
    }

    // Reads one escape from the text and writes its bytes at out_, moving both positions.
    bool Escape()
    {
        ++p_; // the backslash
        if (p_ == end_)
            return Fail("invalid string: missing closing quote");
        const char c = *p_++;
        switch (c)
        {
        case '"':
        case '\\':
        case '/':
            *out_++ = c;
            return true;
        case 'b':
            *out_++ = '\b';
            return true;
        case 'f':
            *out_++ = '\f';
            return true;
        case 'n':
            *out_++ = '\n';
            return true;
        case 'r':
            *out_++ = '\r';
            return true;
        case 't':
            *out_++ = '\t';
            return true;
        case 'u':
            break;
        default:
            return Fail("invalid string: forbidden character after backslash");
        }
        std::uint32_t code = 0;
        if (!Hex4(code))
            return false;
        // A low surrogate is valid only as the second half of a pair, which the branch below
        // consumes, so one met here has no partner.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return Fail("invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF");
        if (code >= 0xD800 && code <= 0xDBFF)
        {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                return Fail("invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
            p_ += 2;
            if (!Hex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail("invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF");
            // Each half gives ten bits: D83D and DE00 become 0x10000 + 0xF400 + 0x200 = U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        out_ = PutUtf8(out_, code);
        return true;
    }

    // Shifts digits into code, which must come in as zero: 00e9 gives 0xE9. p_ moves only on
    // success, so an error points at the first of the four.
    bool Hex4(std::uint32_t& code)
    {
        if (end_ - p_ < 4)
            return Fail("invalid string: '\\u' must be followed by 4 hex digits");
        for (int i = 0; i < 4; ++i)
        {
            const int digit = Engine::HexDigit(p_[i]);
            if (digit < 0)
                return Fail("invalid string: '\\u' must be followed by 4 hex digits");
            code = code << 4 | static_cast<std::uint32_t>(digit);
        }
        p_ += 4;
        return true;
    }

    // Where and why, as "parse error at line 3, column 7: expected ':'".
    bool Fail(const std::string& why)
    {
        // Counted from the start only when something fails, so ordinary reading keeps no track of
        // lines. Columns count bytes, so a two-byte character advances them by two.
        std::size_t line = 1;
        std::size_t column = 1;
        for (const char* q = begin_; q != p_; ++q)
        {
            if (*q == '\n')
            {
                ++line;
                column = 1;
            }
            else
                ++column;
        }
        error_ = "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why;
        // The constant false lets callers report and leave in one return statement.
        return false;
    }

    // Stays on the first byte, as the base of token offsets and of the line count.
    const char* begin_;
    // The next byte to read.
    const char* p_;
    const char* end_;
    std::vector<Document::Token>& tokens_;
    char* copy_;
    char* out_ = nullptr; // where a string being decoded goes on
    std::array<Open, Document::MaxDepth> stack_{};
    int depth_ = 0;
    std::string error_;
};

} // namespace

bool Document::Parse(std::string_view text, std::string& error)
{
    // A Document can be parsed into again; views and token references taken from the earlier
    // result are no longer valid.
    tokens_.clear();
    text_.clear();
    // Offsets, lengths and end indexes are 32 bits wide. Each token takes at least one byte of
    // text, so this limit covers the token count too.
    if (text.size() >= UINT32_MAX)
    {
        error = "the text is too long";
        return false;
    }
    // A first guess of one token per eight bytes; the vector still grows when a text is denser.
    tokens_.reserve(text.size() / 8 + 4);
    // Texts and numbers are read where they stand in a copy of the whole text.
    text_.assign(text);
    // The pointer is taken after the assign, and text_ must not be resized while the tokenizer
    // writes through it.
    Tokenizer tokenizer(text, tokens_, text_.data());
    if (!tokenizer.Run(error))
    {
        // A failed parse leaves an empty list instead of the tokens read up to the error. On
        // success, error is left as it was.
        tokens_.clear();
        return false;
    }
    return true;
}

} // namespace Json
