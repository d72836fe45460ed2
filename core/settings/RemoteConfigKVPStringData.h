#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Data
{

// A small record written as one remote text: "key=value" pieces separated by commas. It starts
// from its key's built-in text and merges every later text into what it holds, so a key is
// never removed and a remote text that leaves a key out keeps its earlier value.
class RemoteConfigKVPStringData
{
public:
    virtual ~RemoteConfigKVPStringData() = default;
    RemoteConfigKVPStringData(const RemoteConfigKVPStringData&) = delete;
    RemoteConfigKVPStringData& operator=(const RemoteConfigKVPStringData&) = delete;

    // Merges the record's remote text from the settings; called after every activation.
    virtual void Update(const Kestrix::Util::IServerSettings& settings) = 0;

    // Keys are stored lower-cased and trimmed, values trimmed; a piece without exactly one "="
    // (or an empty piece) is skipped, and a later piece with the same key wins.
    void UpdateValues(std::string_view text);

    // The typed value of a key (given in lower case), converted afresh on every call: bool
    // ("true"/"false" in any letter case), std::int32_t, float (a finite number in the invariant
    // form) or std::string. A text that does not convert reads as the value of the built-in
    // text, with one warning per key and text; an absent key gives false, 0, 0.0 or empty text.
    template <class T>
    T GetCachedValue(std::string_view key) const;

    bool Enabled() const;

protected:
    // remoteKey names the record's key in warnings.
    RemoteConfigKVPStringData(std::string_view remoteKey, std::string_view defaultText);

    // GetCachedValue, reading the built-in value for a number outside [minimum, maximum] too.
    float GetCachedValueWithin(std::string_view key, float minimum, float maximum) const;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    template <class T, class Accept>
    T Read(std::string_view key, Accept accept) const;
    void WarnOnce(std::string_view key, const std::string& text) const;

    std::string remoteKey_;
    Values builtInValues_;
    Values storedValues_;
    mutable Values warned_;
};

template <>
bool RemoteConfigKVPStringData::GetCachedValue<bool>(std::string_view key) const;
template <>
std::int32_t RemoteConfigKVPStringData::GetCachedValue<std::int32_t>(std::string_view key) const;
template <>
float RemoteConfigKVPStringData::GetCachedValue<float>(std::string_view key) const;
template <>
std::string RemoteConfigKVPStringData::GetCachedValue<std::string>(std::string_view key) const;

} // namespace Zoravel::Data
