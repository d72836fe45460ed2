/*
 * Checks the search order of Find on temporary folders holding dummy files, from the exact name
 * down to no result. Files are added between the checks, so their order matters.
 */
#include "platform/window/FontLocator.h"

#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Engine
{
namespace
{

void Touch(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    // The text is no real font, which is enough because the search looks at names and file types
    // only.
    std::ofstream(file) << "font";
}

TEST(FontLocatorTest, FindsTheNamedFontThenItsFamilyThenAnyFont)
{
    Testing::TempFolder user;
    Testing::TempFolder system;
    Touch(system.path() / "truetype" / "other" / "Another.ttf");
    Touch(system.path() / "truetype" / "dejavu" / "DejaVuSans-Bold.ttf");
    // The first folder is never created, so the search must pass over it.
    const std::vector<std::filesystem::path> folders{user.path() / "missing", user.path(), system.path()};

    EXPECT_EQ(FontLocator::Find("DejaVuSans.ttf", folders),
              system.path() / "truetype" / "dejavu" / "DejaVuSans-Bold.ttf");
    // The named file wins wherever it is, even after a same-family file in an earlier folder.
    Touch(system.path() / "truetype" / "zzz" / "DejaVuSans.ttf");
    Touch(user.path() / "DejaVuSansMono.ttf");
    EXPECT_EQ(FontLocator::Find("DejaVuSans.ttf", folders),
              system.path() / "truetype" / "zzz" / "DejaVuSans.ttf");
    // "Another.ttf" does not start with "Missing", so only the any-font fallback can return it.
    EXPECT_EQ(FontLocator::Find("Missing.ttf", {system.path() / "truetype" / "other"}),
              system.path() / "truetype" / "other" / "Another.ttf");
    EXPECT_EQ(FontLocator::Find("DejaVuSans.ttf", {user.path() / "missing"}), std::nullopt);
}

} // namespace
} // namespace Engine
