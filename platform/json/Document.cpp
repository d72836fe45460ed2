#include "platform/json/Document.h"

#include <nlohmann/json.hpp>

namespace Json
{

// Fills a Document from the SAX events of the JSON library.
class DocumentBuilder
{
public:
    using Json = nlohmann::json;

    explicit DocumentBuilder(Document& document) : document_(document) {}

    bool null() { return Add(Document::Kind::Null); }
    bool boolean(bool value) { return Add(value ? Document::Kind::True : Document::Kind::False); }
    bool number_integer(Json::number_integer_t value)
    {
        if (!Add(Document::Kind::Integer))
            return false;
        document_.tokens_.back().integer = value;
        return true;
    }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        if (value <= static_cast<std::uint64_t>(INT64_MAX))
            return number_integer(static_cast<std::int64_t>(value));
        if (!Add(Document::Kind::Unsigned))
            return false;
        document_.tokens_.back().unsignedInteger = value;
        return true;
    }
    bool number_float(Json::number_float_t, const Json::string_t& raw)
    {
        return AddText(Document::Kind::Float, raw);
    }
    bool string(Json::string_t& value) { return AddText(Document::Kind::String, value); }
    bool binary(Json::binary_t&) { return false; }
    bool key(Json::string_t& value) { return AddText(Document::Kind::Key, value); }
    bool start_object(std::size_t) { return Open(Document::Kind::Object); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Document::Kind::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex)
    {
        error_ = ex.what();
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    bool Add(Document::Kind kind)
    {
        document_.tokens_.emplace_back();
        document_.tokens_.back().kind = kind;
        return true;
    }
    bool AddText(Document::Kind kind, const std::string& text)
    {
        Add(kind);
        auto& token = document_.tokens_.back();
        token.textOffset = static_cast<std::uint32_t>(document_.text_.size());
        token.textLength = static_cast<std::uint32_t>(text.size());
        document_.text_ += text;
        return true;
    }
    bool Open(Document::Kind kind)
    {
        if (static_cast<int>(open_.size()) >= Document::MaxDepth)
        {
            error_ = "nesting deeper than " + std::to_string(Document::MaxDepth) + " levels";
            return false;
        }
        open_.push_back(document_.tokens_.size());
        return Add(kind);
    }
    bool Close()
    {
        document_.tokens_[open_.back()].end = static_cast<std::uint32_t>(document_.tokens_.size());
        open_.pop_back();
        return true;
    }

    Document& document_;
    std::vector<std::size_t> open_;
    std::string error_;
};

bool Document::Parse(std::string_view text, std::string& error)
{
    tokens_.clear();
    text_.clear();
    if (text.size() >= UINT32_MAX)
    {
        error = "the text is too long";
        return false;
    }
    tokens_.reserve(text.size() / 8 + 4);
    text_.reserve(text.size() / 2);
    DocumentBuilder builder(*this);
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok)
    {
        error = builder.Error().empty() ? "malformed JSON" : builder.Error();
        tokens_.clear();
    }
    return ok;
}

} // namespace Json
