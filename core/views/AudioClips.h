#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace Engine
{
class AudioMixer;
class AudioSource;
} // namespace Engine

namespace Kestrix::Views
{

// The scene's sound sources, set on the scene: music, effects and the merge sounds by combo.
class AudioClips final : public Engine::Behaviour
{
public:
    Engine::Ref<Engine::AudioSource> Music;
    Engine::Ref<Engine::AudioSource> SpeedUp;
    Engine::Ref<Engine::AudioSource> SlowDown;
    Engine::Ref<Engine::AudioSource> Collect;
    Engine::Ref<Engine::AudioSource> Collect2;
    Engine::Ref<Engine::AudioSource> Tally;
    Engine::Ref<Engine::AudioSource> Trill;
    Engine::Ref<Engine::AudioSource> bundleDrop;
    Engine::Ref<Engine::AudioSource> bundleOpen;
    Engine::Ref<Engine::AudioSource> tap;
    Engine::Ref<Engine::AudioSource> reward;
    Engine::Ref<Engine::AudioSource> flip;
    std::vector<Engine::Ref<Engine::AudioSource>> mergeSounds;
    std::shared_ptr<Engine::AudioMixer> MusicMixer;
    std::shared_ptr<Engine::AudioMixer> SFXMixer;

    // Each plays the source's own clip once, over whatever it is playing.
    void PlayRewardSound();
    void PlayFlipSound();
    void PlayTapSound();
};

} // namespace Kestrix::Views
