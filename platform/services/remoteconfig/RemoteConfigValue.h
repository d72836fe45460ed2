#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Services
{

// Where a remote-configuration value came from.
enum class ValueSource
{
    Static,  // neither a default nor a remote value: empty text
    Default, // the built-in default handed to the service
    Remote,  // an activated remote value
};

// One key's current value as the remote-configuration service holds it: text, with the
// service's boolean and integer readings of that text.
class RemoteConfigValue
{
public:
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    const std::string& StringValue() const { return text_; }
    ValueSource Source() const { return source_; }

    // True for 1, true, t, yes, y and on; false for 0, false, f, no, n, off and empty text, in any
    // letter case. Anything else throws std::invalid_argument.
    bool BooleanValue() const;
    // An optional sign and decimal digits, blanks around them allowed. Anything else (a
    // fraction, a number beyond 64 bits) throws std::invalid_argument.
    std::int64_t LongValue() const;
    // The same readings, answering nothing where those throw.
    std::optional<bool> TryBooleanValue() const;
    std::optional<std::int64_t> TryLongValue() const;

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

} // namespace Services
