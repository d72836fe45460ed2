/*
 * Drives an AudioSource through the harness frame by frame and checks its time, its playing state
 * and the names of the clips it reports as started. The fixture's connection fills `heard`, which
 * the tests compare at their end. A separate test checks that a mixer takes values just for the
 * parameters it exposes.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;

class AudioSourceTest : public ::testing::Test
{
protected:
    AudioSourceTest()
        : harness(Options()),
          source(harness.activeScene().CreateGameObject("music").AddComponent<AudioSource>())
    {
        started = harness.runtime().audio().soundStarted().Add(
            [this](const AudioSource&, const AudioClip& clip) { heard.push_back(clip.name()); });
    }

    static Testing::Harness::Options Options()
    {
        Testing::Harness::Options options;
        // Ten steps make one second, the length of the theme.
        options.frameDelta = 0.1;
        return options;
    }

    // Declared before the harness and the connection, so it is destroyed after both and the
    // listener has a list to write to until then.
    std::vector<std::string> heard;
    Testing::Harness harness;
    AudioSource& source;
    ScopedConnection started;
    std::shared_ptr<AudioClip> theme = std::make_shared<AudioClip>("ThemeMusic", 1.0f);
    std::shared_ptr<AudioClip> tap = std::make_shared<AudioClip>("tap", 0.25f);
};

TEST_F(AudioSourceTest, ClipPlaysOutOrLoopsAtItsPitch)
{
    source.SetClip(theme);
    source.Play();
    harness.Step(5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    // Eleven steps in all reach 1.1 seconds, past the clip's 1.0.
    harness.Step(6);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.SetPitch(2.0f);
    source.Play();
    // Six steps at double pitch play 1.2 seconds, which wraps to 0.2.
    harness.Step(6);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    EXPECT_THAT(heard, ElementsAre("ThemeMusic", "ThemeMusic"));
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipAndTheListenerPauseHoldsAll)
{
    source.PlayOneShot(tap);
    EXPECT_TRUE(source.isPlaying());
    harness.runtime().audio().SetPaused(true);
    harness.Step(10);
    EXPECT_TRUE(source.isPlaying());
    harness.runtime().audio().SetPaused(false);
    // The tap lasts 0.25: two steps leave 0.05 and the third ends it.
    harness.Step(3);
    EXPECT_FALSE(source.isPlaying());

    source.SetClip(theme);
    source.Play();
    source.PlayOneShot(tap);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(heard, ElementsAre("tap", "ThemeMusic", "tap"));
}

TEST(AudioMixerTest, OnlyExposedParametersCanBeSet)
{
    AudioMixer music("Music", {"Volume"});
    EXPECT_TRUE(music.SetFloat("Volume", -80.0f));
    EXPECT_EQ(music.GetFloat("Volume"), -80.0f);
    EXPECT_FALSE(music.SetFloat("Pitch", 1.0f));
    EXPECT_EQ(music.GetFloat("Pitch"), std::nullopt);
    music.ClearFloat("Volume");
    EXPECT_EQ(music.GetFloat("Volume"), 0.0f);
}

} // namespace
} // namespace Engine
