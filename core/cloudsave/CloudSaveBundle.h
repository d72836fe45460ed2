#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Guid.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrix::CloudSave
{

// Bytes that do not read as a bundle: they end early, repeat a key, hold a negative count or a
// length beyond the data, or an identifier that is no GUID.
class BundleFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One device's cloud backup: its identifier (the device's analytics instance id, also the cloud
// file's name), a few summary values for the save picker, and the full text of each save file
// by its plain file name. The binary form has no header, version or checksum (little-endian):
//   identifier string (the GUID's 36-character text), metadata count (int32), that many key and
//   value strings, blob count (int32), that many file-name and file-text strings
// where a string is its UTF-8 byte count as an unsigned LEB128 number and then its bytes. Bytes
// after the blobs are ignored. Both dictionaries keep their order, and a key appears once.
class CloudSaveBundle
{
public:
    using Bytes = std::vector<std::uint8_t>;
    // In order; each key once.
    using Entries = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* VersionKey = "version";

    // A bundle to upload. Throws std::invalid_argument when a dictionary repeats a key.
    CloudSaveBundle(Engine::Guid identifier, Entries metadata, Entries jsonBlobs);
    // A bundle read from the cloud, with what the saved-games service says about its file.
    // Throws BundleFormatError; the input's own sizes never decide how much is allocated.
    CloudSaveBundle(std::span<const std::uint8_t> bytes, std::string deviceDescription,
                    Engine::DateTime modifiedDate);

    const Engine::Guid& Identifier() const { return identifier_; }
    const Entries& Metadata() const { return metadata_; }
    const Entries& JsonBlobs() const { return jsonBlobs_; }
    // The value of a metadata key, or nullptr.
    const std::string* FindMetadata(std::string_view key) const;

    // Not part of the bytes.
    const std::string& DeviceDescription() const { return deviceDescription_; }
    void SetDeviceDescription(std::string description) { deviceDescription_ = std::move(description); }
    Engine::DateTime ModifiedDate() const { return modifiedDate_; }
    void SetModifiedDate(Engine::DateTime date) { modifiedDate_ = date; }

    Bytes GetBytes() const;

    // Whether an app of this version may restore the bundle: always without a stored version,
    // else only when both versions read and the stored one is not higher.
    bool IsCompatible(std::string_view appVersion) const;
    // Against the running app's version.
    bool IsCompatible() const;

private:
    Engine::Guid identifier_;
    Entries metadata_;
    Entries jsonBlobs_;
    std::string deviceDescription_;
    Engine::DateTime modifiedDate_;
};

// The bundles of a listing, shared so that rows and a restore keep theirs while a new listing
// empties the list.
using CloudSaveBundles = std::vector<std::shared_ptr<const CloudSaveBundle>>;

} // namespace Kestrix::CloudSave
