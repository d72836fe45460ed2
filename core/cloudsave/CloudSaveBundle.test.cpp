/*
 * Pins down the bundle's byte format and its version rule by setting what the writer produces
 * against bytes put together by hand. Concat, Text, IdBytes and Int32 build the expected and the
 * broken inputs, and Parse hands them to the reading constructor. A test of hostile sizes switches
 * on the allocation counter around a parse and reads the total afterwards. Other tests cut valid
 * input short, read seed files from disk and compare pairs of versions.
 */
#include "core/cloudsave/CloudSaveBundle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

// Counts what this thread allocates while a test asks, so that a hostile size can be shown not
// to decide an allocation.
namespace
{
thread_local bool counting = false;
// A running sum of requested sizes that frees do not lower, so a test must set it to zero before
// each measurement.
thread_local std::size_t allocatedBytes = 0;
} // namespace

// Replaces the global operator new for the whole test program, so allocations inside the bundle's
// own code are counted too. The memory comes from malloc, which is why the matching deletes below
// call free.
void* operator new(std::size_t size)
{
    if (counting)
        allocatedBytes += size;
    // malloc(0) may return null, which would be taken for exhausted memory here, so a request for
    // zero bytes asks for one.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting)
        allocatedBytes += size;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace Kestrix::CloudSave
{
namespace
{

using Bytes = CloudSaveBundle::Bytes;
constexpr const char* IdText = "0f8fad5b-d9cb-469f-a165-70867728950e";
const Engine::Guid Id = Engine::Guid::Parse(IdText);

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

Bytes IdBytes()
{
    // 0x24 is 36, the length of the GUID text; below 128 a LEB128 length fits in one byte.
    return Concat({{0x24}, Text(IdText)});
}

Bytes Int32(std::int32_t value)
{
    // Going through the unsigned type keeps the bit pattern of negative counts: -1 becomes FF FF
    // FF FF. The lowest byte goes first, so 2 gives 02 00 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

CloudSaveBundle Parse(const Bytes& bytes)
{
    return CloudSaveBundle(bytes, "Phone", Engine::DateTime(2024, 5, 1, 12, 30, 0));
}

CloudSaveBundle WithVersion(const std::string& version)
{
    // The version stands second, so IsCompatible has to find it by key and not by position.
    return CloudSaveBundle(Id, {{"xpLevel", "3"}, {CloudSaveBundle::VersionKey, version}}, {});
}

TEST(CloudSaveBundle, AnEmptyBundleIsTheIdentifierAndTwoZeroCounts)
{
    const Bytes bytes = CloudSaveBundle(Id, {}, {}).GetBytes();
    // One length byte, 36 characters of GUID and two four-byte counts: 1 + 36 + 4 + 4 = 45.
    EXPECT_EQ(bytes.size(), 45u);
    EXPECT_EQ(bytes, Concat({IdBytes(), Int32(0), Int32(0)}));
    const CloudSaveBundle back = Parse(bytes);
    EXPECT_EQ(back.Identifier(), Id);
    EXPECT_TRUE(back.Metadata().empty());
    EXPECT_TRUE(back.JsonBlobs().empty());
}

TEST(CloudSaveBundle, LengthsAreUtf8ByteCountsInLeb128)
{
    struct Case
    {
        std::string text;
        Bytes prefix;
    };
    // Each LEB128 byte carries seven bits, lowest first, with the top bit set while more follow.
    // 127 is the last one-byte length; 300 gives its low seven bits 0x2C with the top bit as 0xAC,
    // then 300 >> 7 = 2.
    const Case cases[] = {
        {std::string(127, 'a'), {0x7F}},
        {std::string(128, 'a'), {0x80, 0x01}},
        {std::string(300, 'a'), {0xAC, 0x02}},
        {"\xC3\xA9t\xC3\xA9", {0x05}},             // "été": three characters, five bytes
        {"\xE0\xB8\x8A\xE0\xB8\xB2", {0x06}}, // two Thai letters of three bytes each
    };
    for (const Case& c : cases)
    {
        const Bytes bytes = CloudSaveBundle(Id, {}, {{"f", c.text}}).GetBytes();
        const Bytes expected = Concat({IdBytes(), Int32(0), Int32(1), {0x01}, Text("f"), c.prefix, Text(c.text)});
        EXPECT_EQ(bytes, expected) << c.text.size();
        EXPECT_EQ(Parse(bytes).JsonBlobs().at(0).second, c.text);
    }
}

TEST(CloudSaveBundle, ReadsBackWhatItWroteInOrderWithTheServicesDescriptionAndDate)
{
    const CloudSaveBundle::Entries metadata = {
        {"xpLevel", "12"}, {"animalLevel", "7"}, {"hearts", "1.50K"}, {"world", "World2"}, {"version", "0.1.0"}};
    const CloudSaveBundle::Entries blobs = {
        {"settings.json", "{\"a\":1}"}, {"data1.json", std::string(5000, 'x')}, {"data.json", "{}"}};
    const CloudSaveBundle original(Id, metadata, blobs);
    Bytes bytes = original.GetBytes();
    bytes.push_back(0xEE); // trailing bytes are ignored
    const CloudSaveBundle back = Parse(bytes);
    EXPECT_EQ(back.Identifier(), Id);
    EXPECT_EQ(back.Metadata(), metadata);
    EXPECT_EQ(back.JsonBlobs(), blobs);
    EXPECT_EQ(back.DeviceDescription(), "Phone");
    EXPECT_EQ(back.ModifiedDate(), Engine::DateTime(2024, 5, 1, 12, 30, 0));
    EXPECT_EQ(*back.FindMetadata("hearts"), "1.50K");
    EXPECT_EQ(back.FindMetadata("missing"), nullptr);
    // A repeated key given by the caller is an invalid argument, while the same fault in read
    // bytes is a BundleFormatError.
    EXPECT_THROW(CloudSaveBundle(Id, {{"a", "1"}, {"a", "2"}}, {}), std::invalid_argument);
}

TEST(CloudSaveBundle, InputCutAnywhereFails)
{
    // 200 characters need a two-byte length (C8 01), so one of the cuts falls between the bytes of
    // a length.
    const Bytes bytes =
        CloudSaveBundle(Id, {{"xpLevel", "3"}}, {{"data.json", std::string(200, 'y')}}).GetBytes();
    // Stops one short of the full size, since the whole input is valid; size 0 covers empty input.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(Parse(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))),
                     BundleFormatError)
            << size;
}

TEST(CloudSaveBundle, MalformedInputFailsWithoutAllocatingByItsClaims)
{
    const Bytes entry = Concat({{0x01}, Text("k"), {0x01}, Text("v")});
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    // The three lengths decode to 2^31 - 1, 2^36 - 1 and 2^31: the largest signed 32-bit value,
    // one too wide for 32 bits, and one just past the signed range. The huge count claims
    // 2147483647 pairs but is followed by one.
    const Case cases[] = {
        {"duplicate key", Concat({IdBytes(), Int32(2), entry, entry, Int32(0)})},
        {"negative metadata count", Concat({IdBytes(), Int32(-1), Int32(0)})},
        {"negative blob count", Concat({IdBytes(), Int32(0), Int32(-5)})},
        {"huge count", Concat({IdBytes(), Int32(0x7FFFFFFF), entry})},
        {"length beyond the data", Concat({IdBytes(), Int32(1), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, Text("k")})},
        {"length beyond 32 bits", Concat({IdBytes(), Int32(1), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}})},
        {"length over the signed range", Concat({IdBytes(), Int32(1), {0x80, 0x80, 0x80, 0x80, 0x08}})},
        {"identifier not a GUID", Concat({{0x24}, Text(std::string(36, 'z')), Int32(0), Int32(0)})},
        {"identifier cut", Concat({{0x10}, Text(std::string(16, 'a'))})},
    };
    // The count sees what a parse keeps.
    const Bytes large = CloudSaveBundle(Id, {}, {{"data.json", std::string(10000, 'x')}}).GetBytes();
    // Proves the counter works first: if it stayed at zero, the upper limit checked for the
    // malformed cases would pass without showing anything.
    allocatedBytes = 0;
    counting = true;
    Parse(large);
    counting = false;
    EXPECT_GE(allocatedBytes, 10000u);

    for (const Case& c : cases)
    {
        allocatedBytes = 0;
        counting = true;
        // A plain flag keeps the test macros, which may allocate themselves, outside the counted
        // stretch. An exception of another type, such as std::bad_alloc, is not caught here and
        // fails the test.
        bool failed = false;
        try
        {
            Parse(c.bytes);
        }
        catch (const BundleFormatError&)
        {
            failed = true;
        }
        counting = false;
        EXPECT_TRUE(failed) << c.what;
        EXPECT_LT(allocatedBytes, 4096u) << c.what;
    }
}

TEST(CloudSaveBundle, TheFuzzersSeedsAreBundlesAsTheWriterWritesThem)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KX_BUNDLE_SEEDS))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Stricter than parsing alone: trailing bytes would be ignored by the reader but missing
        // from the rewritten form, so such a seed fails.
        EXPECT_EQ(Parse(bytes).GetBytes(), bytes) << entry.path().filename();
        ++seeds;
    }
    // Without a minimum, an empty directory would pass because the loop body never ran.
    EXPECT_GE(seeds, 3);
    std::ifstream empty(std::filesystem::path(KX_BUNDLE_SEEDS) / "empty.bin", std::ios::binary);
    EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(empty)), std::istreambuf_iterator<char>()),
              CloudSaveBundle(Id, {}, {}).GetBytes());
}

TEST(CloudSaveBundle, AStoredVersionAboveTheAppsOrUnreadableIsIncompatible)
{
    EXPECT_TRUE(CloudSaveBundle(Id, {{"xpLevel", "3"}}, {}).IsCompatible("1.0.0")) << "no version";
    struct Case
    {
        const char* stored;
        const char* app;
        bool compatible;
    };
    // Parts compare as numbers, so 1.10.0 is above 1.9.5 although it sorts lower as text. A
    // missing part ranks below a zero: 1.2 may be restored on 1.2.0, but not the other way round.
    const Case cases[] = {
        {"1.9.5", "1.9.5", true},   {"1.10.0", "1.9.5", false}, {"1.9.5", "1.10.0", true},
        {"1.2", "1.2.0", true},     {"1.2.0", "1.2", false},    {"2.0.0.1", "2.0.0.1", true},
        {"1.0.0", "banana", false}, {"banana", "1.0.0", false}, {"", "1.0.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithVersion(c.stored).IsCompatible(c.app), c.compatible) << c.stored << " on " << c.app;
}

} // namespace
} // namespace Kestrix::CloudSave
