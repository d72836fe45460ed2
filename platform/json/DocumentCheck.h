#pragma once

// For tests and the fuzzer: whether a Document read a text exactly as the JSON library reads it.
// Header-only, so that the fuzz build needs no more sources.

#include "platform/json/Document.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Json::Check
{

inline nlohmann::ordered_json ToLibrary(const Document& document, std::size_t& at)
{
    const Document::Token& token = document.Tokens()[at];
    switch (token.kind)
    {
    case Document::Kind::Null:
        ++at;
        return nullptr;
    case Document::Kind::False:
        ++at;
        return false;
    case Document::Kind::True:
        ++at;
        return true;
    case Document::Kind::Integer:
        ++at;
        return token.integer;
    case Document::Kind::Unsigned:
        ++at;
        return token.unsignedInteger;
    case Document::Kind::Float:
        ++at;
        return std::strtod(std::string(document.Text(token)).c_str(), nullptr);
    case Document::Kind::String:
    case Document::Kind::Key:
        ++at;
        return std::string(document.Text(token));
    case Document::Kind::Object:
    {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        const std::size_t end = token.end;
        for (++at; at < end;)
        {
            const std::string name(document.Text(document.Tokens()[at++]));
            nlohmann::ordered_json value = ToLibrary(document, at);
            // A repeated name keeps its first place and takes the last value, as the library's.
            object[name] = std::move(value);
        }
        return object;
    }
    case Document::Kind::Array:
    {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        const std::size_t end = token.end;
        for (++at; at < end;)
            array.push_back(ToLibrary(document, at));
        return array;
    }
    }
    return nullptr;
}

// Empty when both agree; otherwise what differs.
inline std::string Disagreement(std::string_view text)
{
    Document document;
    std::string error;
    const bool ours = document.Parse(text, error);
    const bool theirs = nlohmann::ordered_json::accept(text);
    // Nesting beyond the limit is refused on purpose, where the library goes on.
    if (!ours && error.find("nesting deeper than") != std::string::npos)
        return {};
    if (ours != theirs)
        return ours ? "accepted what the library refuses" : "refused what the library accepts: " + error;
    if (!ours)
        return {};
    std::size_t at = 0;
    const nlohmann::ordered_json read = ToLibrary(document, at);
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(text);
    if (read != expected)
        return "read " + read.dump() + " where the library reads " + expected.dump();
    return {};
}

} // namespace Json::Check
