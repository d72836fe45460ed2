/*
 * Plays the reward, flip and tap sounds through one helper, which does nothing when the source
 * reference yields null.
 */
#include "core/views/AudioClips.h"

#include "platform/audio/AudioSource.h"

namespace Kestrix::Views
{
namespace
{

void PlayOnce(const Engine::Ref<Engine::AudioSource>& source)
{
    // PlayOneShot mixes the clip in without stopping the source, so quick taps can overlap.
    if (Engine::AudioSource* playing = source.Get())
        playing->PlayOneShot(playing->clip());
}

} // namespace

void AudioClips::PlayRewardSound()
{
    PlayOnce(reward);
}

void AudioClips::PlayFlipSound()
{
    PlayOnce(flip);
}

void AudioClips::PlayTapSound()
{
    PlayOnce(tap);
}

} // namespace Kestrix::Views
