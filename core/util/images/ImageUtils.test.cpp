/*
 * Checks the size reader with small hand-built headers instead of real pictures. Bytes turns
 * integers into a binary string and SizeOf feeds such a string to the stream overload, while the
 * last test writes a temporary file to reach the path overload. Good headers must give exact
 * sizes; bad ones must give std::invalid_argument with the fixed opening text.
 */
#include "core/util/images/ImageUtils.h"

#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace Kestrix::Util::Tests
{
namespace
{

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Appends one char at a time, so zero bytes stay in the string instead of ending it.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string text;
    for (int b : bytes)
        text.push_back(static_cast<char>(b));
    return text;
}

Engine::Vector2 SizeOf(const std::string& header)
{
    std::istringstream in(header);
    return ImageUtils::GetDimensions(in);
}

TEST(ImageUtils, ReadsTheSizeFromEachKnownHeader)
{
    const std::string png =
        Bytes({137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 1, 44, 0, 0, 0, 200});
    // Two segments (an application and a quantisation table) before the first frame.
    const std::string jpeg = Bytes(
        {255, 216, 255, 224, 0, 6, 'J', 'F', 'I', 'F', 255, 219, 0, 3, 9, 255, 192, 0, 11, 8, 0, 120, 1, 64});
    // The 16 zeros fill the space between signature and width. The sizes are little-endian: 0x20,
    // 3 is 0x320 = 800 and 0x58, 2 is 0x258 = 600.
    std::string bmp = Bytes({'B', 'M'}) + std::string(16, '\0') + Bytes({0x20, 3, 0, 0, 0x58, 2, 0, 0});
    const std::string gif87 = Bytes({'G', 'I', 'F', '8', '7', 'a', 16, 0, 8, 0});
    // Chosen to expose a wrong byte order: 0, 1 and 2, 1 are 256 and 258 little-endian, but would
    // be 1 and 513 big-endian.
    const std::string gif89 = Bytes({'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 1});

    EXPECT_EQ(SizeOf(png), Engine::Vector2(300, 200));
    EXPECT_EQ(SizeOf(jpeg), Engine::Vector2(320, 120));
    EXPECT_EQ(SizeOf(bmp), Engine::Vector2(800, 600));
    EXPECT_EQ(SizeOf(gif87), Engine::Vector2(16, 8));
    EXPECT_EQ(SizeOf(gif89), Engine::Vector2(256, 258));
}

TEST(ImageUtils, UnknownTruncatedOrDamagedHeadersAreArgumentErrors)
{
    // In the JPEG case the length 4 covers itself and the data bytes 1 and 2, so 0x12 is read
    // where the next segment should start.
    const std::string cases[] = {
        "not an image at all", Bytes({137, 80, 78}),    // cut inside the signature
        Bytes({255, 216, 255, 224, 0, 4, 1, 2, 0x12}),  // a byte other than 0xFF where a marker belongs
        Bytes({137, 80, 78, 71, 13, 10, 26, 10, 0, 0}), // cut before the size
    };
    for (const std::string& header : cases)
    {
        SCOPED_TRACE(header);
        try
        {
            SizeOf(header);
            // Reached only when nothing was thrown. Unlike FAIL, it does not leave the test, so
            // the remaining headers are still tried.
            ADD_FAILURE() << "expected an argument error";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_THAT(error.what(), StartsWith("Could not recognize image format."));
        }
    }
}

TEST(ImageUtils, AFileThatIsNoImageIsReportedByItsPathWithTheFirstErrorInside)
{
    Engine::Testing::TempFolder folder;
    const auto path = folder.path() / "picture.png";
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // file is read. It is eight bytes long, so it fails by matching no signature and not by
    // running out.
    std::ofstream(path, std::ios::binary) << "garbage!";
    try
    {
        ImageUtils::GetDimensions(path);
        FAIL() << "expected an argument error";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_THAT(error.what(), StartsWith("Could not recognize image format."));
        EXPECT_THAT(error.what(), HasSubstr(path.string()));
        try
        {
            // Does nothing when there is no nested exception, in which case the next line fails
            // the test.
            std::rethrow_if_nested(error);
            FAIL() << "expected the first error inside";
        }
        catch (const std::invalid_argument& inner)
        {
            EXPECT_THAT(inner.what(), HasSubstr("binaryReader"));
        }
    }

    // Replaces the earlier content under the same name, so the different outcome comes from the
    // bytes alone.
    std::ofstream(path, std::ios::binary) << Bytes(
        {137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 64, 0, 0, 0, 32});
    EXPECT_EQ(ImageUtils::GetDimensions(path), Engine::Vector2(64, 32));
}

} // namespace
} // namespace Kestrix::Util::Tests
