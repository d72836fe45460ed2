/*
 * Checks the support mail that the error dialog opens, by reading back the URL that the
 * application recorded. The fixture puts two small files in the private save folder and gives the
 * session a fixed incident id. One test supplies a support address; the other goes without, then
 * supplies an unreadable file. SavePath is reset before and after each test, as it is reached
 * through static calls and not owned by the fixture.
 */
#include "core/util/errors/ErrorDialog.h"

#include "core/save/SavePath.h"
#include "core/save/session/PlayerSessionData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/util/ads/FakeAdMediator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/runtime/Guid.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Kestrix::Util::Tests
{
namespace
{

namespace fs = std::filesystem;
using Engine::LogType;

// "%xx" back to bytes, so a test can read the mail as the mail program will.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // A "%" with fewer than two characters after it is copied as it is. For "%20", "20" read
        // in base 16 is 32, a space; adding 2 here and 1 in the loop passes all three characters.
        if (text[i] == '%' && i + 2 < text.size())
        {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        }
        else
            out.push_back(text[i]);
    }
    return out;
}

class ErrorDialogTest : public ::testing::Test
{
protected:
    ErrorDialogTest()
    {
        SaveData::SavePath::Reset();
        const fs::path saves = harness.runtime().application().privateFilesPath();
        fs::create_directories(saves);
        // The lengths matter: "{}" has 2 characters and "IOException" 11, and the expected body
        // below contains '2, -1' and "Exp: 11, -1 IOException".
        std::ofstream(saves / "settings.json") << "{}";
        std::ofstream(saves / "saveexception") << "IOException";
        dialog = &harness.activeScene().CreateGameObject("ErrorDialog").AddComponent<ErrorDialog>();
        dialog->Construct({session});
        session.SetLastIncidentId(Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
    }
    ~ErrorDialogTest() override { SaveData::SavePath::Reset(); }

    void WriteSupportAddress(const std::string& json)
    {
        const fs::path folder = harness.runtime().resources().root() / "Data" / "Support";
        fs::create_directories(folder);
        std::ofstream(folder / "SupportSettings.json") << json;
    }

    // Valid only after a URL has been opened, since back() on an empty list is undefined.
    const std::string& OpenedUrl() const { return harness.runtime().application().openedUrls().back(); }

    Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Util::Ads::Mediation::FakeAdMediator adMediator;
    // Declared before session, which takes its time from this harness's runtime.
    Engine::Testing::Harness harness;
    Zoravel::SessionData::PlayerSessionData session{lifecycle, adMediator, analytics,
                                                    harness.runtime().time()};
    ErrorDialog* dialog = nullptr;
};

TEST_F(ErrorDialogTest, ContactSupportOpensTheMailWithTheIncidentAndTheSaveFacts)
{
    WriteSupportAddress(R"({"SupportAddress": "help@example.org"})");
    dialog->ContactSupport();
    // %23 is "#", which unescaped would start the URL's fragment and cut the subject short.
    const std::string prefix = "mailto:help@example.org?subject=Tarnwick%20Error%20Ref%20%23%20"
                               "0f8fad5b-d9cb-469f-a165-70867728950e&body=";
    // A fatal check, because the body is cut out by the prefix's length and means nothing if the
    // prefix differs.
    ASSERT_EQ(OpenedUrl().substr(0, prefix.size()), prefix);
    const std::string body = OpenedUrl().substr(prefix.size());
    // None of these may appear raw in the body; an "&", for one, would begin another mail field.
    EXPECT_EQ(body.find_first_of(" \n+&"), std::string::npos);
    EXPECT_EQ(Unescape(body),
              "Please describe what you were doing when you got the error message:\n\n\n\n\n\n\n\n"
              "=== App Debug Info [Do Not Delete] ===\nVersion: " +
                  harness.runtime().application().version() +
                  "\nData: '2, -1', '-1, -1', '-1, -1'\nExp: 11, -1 IOException\nIO: True\n");
    EXPECT_THAT(harness.Messages(LogType::Log), ::testing::Contains("Sending support email"));
}

TEST_F(ErrorDialogTest, WithoutTheSettingTheMailStillOpens)
{
    dialog->ContactSupport();
    EXPECT_THAT(OpenedUrl(), ::testing::StartsWith("mailto:?subject=Tarnwick%20Error%20Ref%20%23%20"));
    EXPECT_EQ(harness.Messages(LogType::Error).size(), 1u);

    // Now the file exists but is not JSON; the link must still open with an empty address.
    WriteSupportAddress("not json");
    dialog->ContactSupport();
    EXPECT_THAT(OpenedUrl(), ::testing::StartsWith("mailto:?subject="));
}

} // namespace
} // namespace Kestrix::Util::Tests
