/*
 * Converts a cloud save bundle to bytes and back, and decides whether an app version may restore
 * it. The layout is the identifier's text, then the metadata, then the JSON blobs; each dictionary
 * is a four-byte count followed by its keys and values in turn, and each string has its length in
 * front. GetBytes writes this through Writer and the second constructor reads it through Reader,
 * so a change to one needs the same change in the other. Both constructors refuse a dictionary
 * that repeats a key.
 */
#include "core/cloudsave/CloudSaveBundle.h"

#include "platform/runtime/Version.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace Kestrix::CloudSave
{

namespace
{

// 32 hexadecimal digits and four dashes, the form GetBytes writes.
constexpr std::size_t GuidTextLength = 36;

// Seven bits of the length fit in each byte: lengths up to 127 take one byte, up to 16383 two. It
// must agree with the loop in Writer::String.
std::size_t PrefixSize(std::size_t length)
{
    std::size_t bytes = 1;
    while (length >= 0x80)
    {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}

std::size_t StringSize(std::size_t length)
{
    return PrefixSize(length) + length;
}

class Writer
{
public:
    explicit Writer(std::size_t size) { bytes_.reserve(size); }

    void String(std::string_view text)
    {
        std::size_t length = text.size();
        while (length >= 0x80)
        {
            // The cast keeps the low eight bits: seven of the length, and the top one set to say
            // that more follow. A length of 300 is written as 0xAC, 0x02.
            bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes_.push_back(static_cast<std::uint8_t>(length));
        // An empty view may have a null pointer, which memcpy does not accept even for zero bytes.
        if (text.empty())
            return;
        const std::size_t at = bytes_.size();
        bytes_.resize(at + text.size());
        std::memcpy(bytes_.data() + at, text.data(), text.size());
    }

    void Int32(std::int32_t value)
    {
        // Shifting the unsigned bits puts the low byte first on every machine, and Reader::Count
        // puts them together the same way.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
    }

    CloudSaveBundle::Bytes Take() { return std::move(bytes_); }

private:
    CloudSaveBundle::Bytes bytes_;
};

// Walks the input once from front to back. Each read checks what is left before it touches a byte
// and throws BundleFormatError if that is too little. The strings it returns are views into the
// input, which must outlive them.
class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::string_view String()
    {
        const std::size_t length = Length();
        // Compared with what remains rather than added to the position, so a huge length cannot
        // wrap around.
        if (length > Remaining())
            throw BundleFormatError("The bundle ends inside a string of " + std::to_string(length) + " bytes");
        const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return text;
    }

    std::int32_t Count()
    {
        if (Remaining() < 4)
            throw BundleFormatError("The bundle ends inside a count");
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
        position_ += 4;
        const auto count = static_cast<std::int32_t>(bits);
        if (count < 0)
            throw BundleFormatError("The bundle holds a negative count");
        return count;
    }

    // Each key once; sized by what was read, never by the count the input claims.
    CloudSaveBundle::Entries Dictionary()
    {
        const std::int32_t count = Count();
        CloudSaveBundle::Entries entries;
        // The views point into the input and not into entries, so they stay valid when the vector
        // grows and moves its strings.
        std::unordered_set<std::string_view> keys;
        // Each entry uses at least two bytes, one per length, so a count larger than the data can
        // hold soon runs out of input and throws.
        for (std::int32_t i = 0; i < count; ++i)
        {
            const std::string_view key = String();
            const std::string_view value = String();
            if (!keys.insert(key).second)
                throw BundleFormatError("The bundle repeats a key");
            entries.emplace_back(key, value);
        }
        return entries;
    }

private:
    std::size_t Remaining() const { return bytes_.size() - position_; }

    // At most five bytes, and no more than a 32-bit signed length.
    std::size_t Length()
    {
        std::uint64_t value = 0;
        // Shifts 0 to 28 make five bytes and up to 35 bits, hence the 64-bit value. A fifth byte
        // that still announces another ends the loop and reaches the throw.
        for (int shift = 0; shift < 35; shift += 7)
        {
            if (Remaining() == 0)
                throw BundleFormatError("The bundle ends inside a length");
            const std::uint8_t byte = bytes_[position_++];
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
            {
                if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                    break;
                return static_cast<std::size_t>(value);
            }
        }
        throw BundleFormatError("The bundle holds a length out of range");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// Repeats here are the caller's mistake, so they raise invalid_argument; repeats in bytes being
// read raise BundleFormatError.
void RequireUniqueKeys(const CloudSaveBundle::Entries& entries)
{
    std::unordered_set<std::string_view> keys;
    for (const auto& [key, value] : entries)
        if (!keys.insert(key).second)
            throw std::invalid_argument("A bundle dictionary repeats the key " + key);
}

} // namespace

CloudSaveBundle::CloudSaveBundle(Engine::Guid identifier, Entries metadata, Entries jsonBlobs)
    : identifier_(identifier), metadata_(std::move(metadata)), jsonBlobs_(std::move(jsonBlobs))
{
    // Checks the members, because the parameters have already been moved from.
    RequireUniqueKeys(metadata_);
    RequireUniqueKeys(jsonBlobs_);
}

CloudSaveBundle::CloudSaveBundle(std::span<const std::uint8_t> bytes, std::string deviceDescription,
                                 Engine::DateTime modifiedDate)
    : deviceDescription_(std::move(deviceDescription)), modifiedDate_(modifiedDate)
{
    // The reads must follow the order in which GetBytes writes. If one throws, no bundle comes
    // into being, so a half-read one is never seen.
    Reader reader(bytes);
    const std::optional<Engine::Guid> identifier = Engine::Guid::TryParse(reader.String());
    if (!identifier)
        throw BundleFormatError("The bundle's identifier is not a GUID");
    identifier_ = *identifier;
    metadata_ = reader.Dictionary();
    jsonBlobs_ = reader.Dictionary();
}

// The pointer leads into the bundle's own entry and must not outlive it. Keys are unique, so the
// first match is the only one.
const std::string* CloudSaveBundle::FindMetadata(std::string_view key) const
{
    for (const auto& [name, value] : metadata_)
        if (name == key)
            return &value;
    return nullptr;
}

CloudSaveBundle::Bytes CloudSaveBundle::GetBytes() const
{
    // The 8 is for the two four-byte counts. A bundle with both dictionaries empty comes to 1 + 36
    // + 8 = 45 bytes.
    std::size_t size = StringSize(GuidTextLength) + 8;
    for (const Entries* entries : {&metadata_, &jsonBlobs_})
        for (const auto& [key, value] : *entries)
            size += StringSize(key.size()) + StringSize(value.size());
    Writer writer(size);
    writer.String(identifier_.ToString());
    for (const Entries* entries : {&metadata_, &jsonBlobs_})
    {
        writer.Int32(static_cast<std::int32_t>(entries->size()));
        for (const auto& [key, value] : *entries)
        {
            writer.String(key);
            writer.String(value);
        }
    }
    return writer.Take();
}

bool CloudSaveBundle::IsCompatible(std::string_view appVersion) const
{
    const std::string* stored = FindMetadata(VersionKey);
    // A bundle that names no version is accepted before appVersion is even parsed. Otherwise the
    // bundle's version must not be newer than the app's: equal versions pass, while a 1.4 bundle
    // is refused by a 1.3 app.
    if (stored == nullptr)
        return true;
    const std::optional<Engine::Version> app = Engine::Version::TryParse(appVersion);
    const std::optional<Engine::Version> bundle = Engine::Version::TryParse(*stored);
    // A version that does not read may be anything, so it is not restored.
    return app && bundle && *bundle <= *app;
}

} // namespace Kestrix::CloudSave
