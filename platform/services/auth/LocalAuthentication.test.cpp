/*
 * Checks the local authentication's user, tokens and requested failures under a harness that
 * supplies frames, a data folder and a wall clock. Each request goes through Await, since its
 * answer needs a later frame.
 */
#include "platform/services/auth/LocalAuthentication.h"

#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

namespace Services
{
namespace
{

class LocalAuthenticationTest : public ::testing::Test
{
protected:
    // The clock starts at a fixed time so that token expiry depends on the test alone.
    LocalAuthenticationTest()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        harness.SetWallClock(Engine::DateTime(2024, 5, 1, 9, 0, 0, Engine::DateTimeKind::Utc));
    }

    // Result rethrows what faulted the task, which lets the tests expect exceptions from it.
    template <class T>
    T Await(Async::Task<T> task)
    {
        harness.StepUntil([&] { return task.IsCompleted(); }, 10);
        return task.Result();
    }

    Engine::Testing::Harness harness;
};

TEST_F(LocalAuthenticationTest, TheDeviceKeepsItsUserAndEachForcedRefreshIssuesATokenValidForAnHour)
{
    LocalAuthentication auth(harness.dataRoot());
    EXPECT_THROW(Await(auth.GetIdToken(true)), std::runtime_error) << "nobody is signed in";
    const std::string user = Await(auth.SignInAnonymously());
    // The temporary service lives until the whole expression ends, so it is still there when its
    // sign-in resumes.
    EXPECT_EQ(Await(LocalAuthentication(harness.dataRoot()).SignInAnonymously()), user) << "the same device";

    const std::string first = Await(auth.GetIdToken(true));
    const std::string second = Await(auth.GetIdToken(true));
    EXPECT_NE(first, second);
    // Without a forced refresh the newest unexpired token comes back.
    EXPECT_EQ(Await(auth.GetIdToken(false)), second);
    EXPECT_TRUE(auth.IsValidToken(first));
    EXPECT_FALSE(auth.IsValidToken("Bearer " + second)) << "the bare token only";
    EXPECT_FALSE(auth.IsValidToken(""));
    // Tokens last 60 minutes, so 61 take the second one past its end.
    harness.AdvanceWallClock(Engine::TimeSpan::FromMinutes(61));
    EXPECT_FALSE(auth.IsValidToken(second));
}

TEST_F(LocalAuthenticationTest, FailuresAskedForFaultTheNextRequests)
{
    LocalAuthentication auth(harness.dataRoot());
    auth.FailSignIns(1);
    EXPECT_THROW(Await(auth.SignInAnonymously()), std::runtime_error);
    // Signing in also makes sure that the next fault comes from the requested failure and not from
    // a missing user.
    Await(auth.SignInAnonymously());
    auth.FailTokenRequests(1);
    EXPECT_THROW(Await(auth.GetIdToken(true)), std::runtime_error);
    EXPECT_FALSE(Await(auth.GetIdToken(true)).empty());
    // Failed requests count as well: one failure and one success make two.
    EXPECT_EQ(auth.signIns(), 2);
    EXPECT_EQ(auth.tokenRequests(), 2);
}

} // namespace
} // namespace Services
