/*
 * Keeps typed preferences in a sorted map and mirrors them to a JSON file. The constructor loads
 * the file once; after that, getters and setters work on memory alone until Save writes everything
 * out. Save and Load share one format, an object per key whose single member names the type, such
 * as {"count": {"int": -3}}, so a change to one needs the same change in the other.
 */
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Debug.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace Engine
{

PlayerPrefs::PlayerPrefs(std::filesystem::path file) : file_(std::move(file))
{
    Load();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const
{
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    auto it = values_.find(key);
    // get_if gives null when another type is stored, so a mismatch falls through to the default
    // just like a missing key.
    if (it != values_.end())
        if (const auto* value = std::get_if<std::string>(&it->second))
            return *value;
    return std::string(defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const
{
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* value = std::get_if<int>(&it->second))
            return *value;
    return defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const
{
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* value = std::get_if<float>(&it->second))
            return *value;
    return defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string value)
{
    // Overwrites the type along with the value: a key that held an int is a string from here on.
    values_[std::string(key)] = std::move(value);
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    values_[std::string(key)] = value;
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    values_[std::string(key)] = value;
}

bool PlayerPrefs::HasKey(std::string_view key) const
{
    return values_.find(key) != values_.end();
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
}

void PlayerPrefs::DeleteAll()
{
    values_.clear();
}

bool PlayerPrefs::Save()
{
    // Each value is tagged with its type, so 1.0f stays a float and "1" stays a string.
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_)
    {
        // The double braces build a one-member object, for example {"string": "1"}.
        if (const auto* text = std::get_if<std::string>(&value))
            document[key] = {{"string", *text}};
        else if (const auto* number = std::get_if<int>(&value))
            document[key] = {{"int", *number}};
        else
            document[key] = {{"float", std::get<float>(value)}};
    }
    std::error_code error;
    // A failure here is not checked, since opening the temporary file then fails and is reported
    // below.
    std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path temporary = file_;
    // Staying in the same folder keeps both names on one file system, so the rename can replace
    // the old file in one step.
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << '\n';
        // Pushes buffered data out so that a write error shows up in the check that follows.
        out.flush();
        if (!out)
        {
            Debug::LogError("PlayerPrefs: cannot write " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file_, error);
    if (error)
    {
        Debug::LogError("PlayerPrefs: cannot replace " + file_.string() + ": " + error.message());
        return false;
    }
    return true;
}

void PlayerPrefs::Load()
{
    std::ifstream in(file_, std::ios::binary);
    // A file that cannot be opened, as on a first run, leaves the preferences empty without an
    // error.
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    try
    {
        const auto document = nlohmann::json::parse(text.str());
        if (!document.is_object())
            throw std::runtime_error("not an object");
        for (const auto& [key, entry] : document.items())
        {
            if (!entry.is_object() || entry.size() != 1)
                throw std::runtime_error("bad entry " + key);
            if (entry.contains("string") && entry["string"].is_string())
                values_[key] = entry["string"].get<std::string>();
            else if (entry.contains("int") && entry["int"].is_number_integer())
            {
                // Read wide and then checked, so 3000000000 is rejected as damage instead of being
                // cut down to an int.
                const auto number = entry["int"].get<long long>();
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
                    throw std::runtime_error("int out of range for " + key);
                values_[key] = static_cast<int>(number);
            }
            else if (entry.contains("float") && entry["float"].is_number())
                values_[key] = entry["float"].get<float>();
            else
                throw std::runtime_error("bad entry " + key);
        }
    }
    catch (const std::exception& e)
    {
        // Entries read before the bad one are dropped too, so a load is all or nothing.
        values_.clear();
        std::filesystem::path damaged = file_;
        damaged += ".damaged";
        std::error_code error;
        // The error_code overload keeps a failed rename from throwing out of the constructor.
        std::filesystem::rename(file_, damaged, error);
        Debug::LogError("PlayerPrefs: " + file_.string() + " is damaged (" + e.what() + "); kept as " +
                        damaged.string() + " and starting empty");
    }
}

} // namespace Engine
