#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine
{

// Small key-value preferences kept in a JSON file of the data folder: strings, ints and floats.
// Reading a key as another type than it was stored with gives the default. Changes are kept in
// memory until Save (the runtime also saves when the app quits). A damaged file is set aside as
// "<file>.damaged" and the preferences start empty.
class PlayerPrefs
{
public:
    explicit PlayerPrefs(std::filesystem::path file);
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file (through a temporary file, so a failed write keeps the old one); false when
    // writing failed.
    bool Save();
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::string, int, float>;

    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace Engine
