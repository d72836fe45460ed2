#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Services
{

// A values file that cannot be used at all: missing, unreadable, not JSON, or not an object.
class RemoteValuesFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The remote values of a local run: a JSON object of keys and values. A string is kept as it is,
// a number as its text and a boolean as "true" or "false"; a list or an object is kept as its
// compact JSON text, and null leaves the key out. A value is left out, with a warning, when it
// nests deeper than MaxDepth levels (the file's object counting as the first) or its text is
// longer than MaxValueBytes. The file is read as a stream without building the document, so no
// nesting or length exhausts the stack.
struct RemoteValuesFile
{
    static constexpr int MaxDepth = 64;
    static constexpr std::size_t MaxValueBytes = 64 * 1024;

    std::map<std::string, std::string, std::less<>> values;
    // One per value left out, naming its key.
    std::vector<std::string> warnings;

    // Throws RemoteValuesFileError, whose message says what is wrong with the file ("no such
    // file", "not JSON (...)", ...) without naming it.
    static RemoteValuesFile Read(const std::filesystem::path& file);
    // The same for a text in memory.
    static RemoteValuesFile FromText(std::string_view text);
};

} // namespace Services
