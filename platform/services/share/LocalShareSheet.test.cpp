/*
 * Runs the local share sheet against a temporary folder and reads back what lands in its outbox.
 * The cases cover two shares in a row, a picture that does not exist and a text without a picture.
 */
#include "platform/services/share/LocalShareSheet.h"

#include "platform/testing/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace Services::Tests
{
namespace
{

std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LocalShareSheet, EachShareTakesANumberedFolderWithThePictureAndTheMessage)
{
    Engine::Testing::TempFolder folder;
    const auto picture = folder.path() / "screen.png";
    // The temporary stream is destroyed at the end of this statement, so the bytes are in the file
    // before the first share copies it.
    std::ofstream(picture, std::ios::binary) << "PNG";
    LocalShareSheet sheet(folder.path() / "ShareOutbox");

    ASSERT_TRUE(sheet.Share({picture.string(), "Look!", "#tarnwick #Pipkin"}));
    // A text that looks like a path must end up only inside the message; the folder is still named
    // 2.
    ASSERT_TRUE(sheet.Share({picture.string(), "Again", "../../x"}));

    EXPECT_EQ(Read(sheet.outbox() / "1" / "picture.png"), "PNG");
    const auto first = nlohmann::json::parse(Read(sheet.outbox() / "1" / "message.json"));
    EXPECT_EQ(first["subject"], "Look!");
    EXPECT_EQ(first["text"], "#tarnwick #Pipkin");
    EXPECT_TRUE(std::filesystem::exists(sheet.outbox() / "2" / "message.json"));
}

TEST(LocalShareSheet, AMissingPictureIsAFailureAndLeavesNothing)
{
    Engine::Testing::TempFolder folder;
    LocalShareSheet sheet(folder.path() / "ShareOutbox");
    // The picture is checked before any folder is made, so the refused share uses up no number.
    EXPECT_FALSE(sheet.Share({(folder.path() / "none.png").string(), "s", "t"}));
    EXPECT_FALSE(std::filesystem::exists(sheet.outbox() / "1"));
}

TEST(LocalShareSheet, ATextAloneIsSharedWithoutAPicture)
{
    Engine::Testing::TempFolder folder;
    LocalShareSheet sheet(folder.path() / "ShareOutbox");
    ASSERT_TRUE(sheet.Share({"", "Play with me", "https://example.test/r"}));
    EXPECT_FALSE(std::filesystem::exists(sheet.outbox() / "1" / "picture.png"));
    const auto message = nlohmann::json::parse(Read(sheet.outbox() / "1" / "message.json"));
    EXPECT_EQ(message["text"], "https://example.test/r");
}

} // namespace
} // namespace Services::Tests
