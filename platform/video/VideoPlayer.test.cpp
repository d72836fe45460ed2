/*
 * Steps a real player through harness frames of 0.25 s and compares the events it raised, in
 * order, with a log. The fixture connects one listener per event, each appending a line, so a
 * repeated or missing event fails the comparison as surely as a wrong state.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;

class VideoPlayerTest : public ::testing::Test
{
protected:
    VideoPlayerTest() : harness(Options())
    {
        GameObject& object = harness.activeScene().CreateGameObject("promo");
        // Configured while the object is inactive, so play-on-awake is already off when the object
        // is activated.
        object.SetActive(false);
        player = &object.AddComponent<VideoPlayer>();
        player->SetPlayOnAwake(false);
        object.SetActive(true);
        file = harness.runtime().application().privateFilesPath() / "promoCache.mp4";
        // Any content will do: preparing checks that the path is a regular file and never opens
        // it.
        std::ofstream(file) << "not really a video";
        prepared = player->prepareCompleted().Add([this](VideoPlayer&) { log.push_back("prepared"); });
        started = player->started().Add([this](VideoPlayer&) { log.push_back("started"); });
        looped = player->loopPointReached().Add([this](VideoPlayer&) { log.push_back("loop"); });
        failed = player->errorReceived().Add([this](VideoPlayer&, const std::string& error)
                                             { log.push_back(error); });
    }

    static Testing::Harness::Options Options()
    {
        Testing::Harness::Options options;
        options.frameDelta = 0.25;
        return options;
    }

    // Declared before the harness and the connections, so it is destroyed last and the listeners
    // never write to a dead log.
    std::vector<std::string> log;
    Testing::Harness harness;
    VideoPlayer* player = nullptr;
    std::filesystem::path file;
    ScopedConnection prepared;
    ScopedConnection started;
    ScopedConnection looped;
    ScopedConnection failed;
};

TEST_F(VideoPlayerTest, PreparesInAFrameThenPlaysToItsLoopPoint)
{
    player->SetUrl(file.string());
    player->SetLength(2.0);
    player->SetIsLooping(true);
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    harness.Step();
    EXPECT_TRUE(player->isPrepared());
    player->Play();
    // Ten frames of 0.25 s make 2.5 s; past the 2 s length the clock wraps once, to 0.5.
    harness.Step(10);
    EXPECT_NEAR(player->time(), 0.5, 1e-9);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_THAT(log, ElementsAre("prepared", "started", "loop"));
}

TEST_F(VideoPlayerTest, PlayWithoutPreparingPreparesFirstAndStopsAtTheEndWithoutLooping)
{
    player->SetUrl("file://" + file.string());
    player->SetLength(1.0);
    player->Play();
    // One frame prepares and starts, four reach the 1 s length, and the sixth finds the player
    // stopped and must add no event.
    harness.Step(6);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_THAT(log, ElementsAre("prepared", "started", "loop"));
}

TEST_F(VideoPlayerTest, AMissingFileReportsAnError)
{
    player->SetUrl((file.parent_path() / "gone.mp4").string());
    player->Play();
    // The failure also drops the pending play, so the two further frames must not retry or log a
    // second error.
    harness.Step(3);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], ::testing::HasSubstr("cannot read file"));
}

} // namespace
} // namespace Engine
