#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Json
{

// A parsed JSON text as a flat list of tokens in document order. Containers know where they
// end, so a reader skips any value in one step; numbers keep their raw text for exact parsing.
// Parsing is iterative and nesting is bounded, so no input can exhaust the stack.
class Document
{
public:
    static constexpr int MaxDepth = 64;

    enum class Kind : std::uint8_t
    {
        Null,
        False,
        True,
        Integer,  // fits int64
        Unsigned, // above the int64 range, fits uint64
        Float,    // anything else numeric; raw text kept
        String,
        Key,
        Object,
        Array,
    };

    struct Token
    {
        Kind kind = Kind::Null;
        std::uint32_t end = 0; // containers: index past their last token
        std::uint32_t textOffset = 0;
        std::uint32_t textLength = 0;
        union
        {
            std::int64_t integer;
            std::uint64_t unsignedInteger;
        };
        Token() : integer(0) {}
    };

    // Parses a whole text; false with a message on malformed JSON, nesting deeper than
    // MaxDepth or texts over 4 GiB.
    bool Parse(std::string_view text, std::string& error);

    const std::vector<Token>& Tokens() const { return tokens_; }
    std::string_view Text(const Token& token) const
    {
        return std::string_view(text_).substr(token.textOffset, token.textLength);
    }

private:
    std::vector<Token> tokens_;
    std::string text_; // a copy of the text, with escaped strings decoded in place
};

} // namespace Json
