#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Json
{

// Why a document could not be read, with the path of the member at fault ("Slots.3.Type").
class ReadError : public std::runtime_error
{
public:
    explicit ReadError(const std::string& message) : std::runtime_error(message), message_(message) {}
    ReadError(std::string path, const std::string& message)
        : std::runtime_error(path.empty() ? message : path + ": " + message), path_(std::move(path)),
          message_(message)
    {
    }

    const std::string& Path() const { return path_; }
    const std::string& Message() const { return message_; }
    // The same error one level further out.
    ReadError Within(std::string_view member) const
    {
        return ReadError(path_.empty() ? std::string(member) : std::string(member) + "." + path_, message_);
    }

private:
    std::string path_;
    std::string message_;
};

} // namespace Json
