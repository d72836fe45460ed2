#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{

// What a timeline does over its duration: objects shown during their clips, animated clips that
// receive their local time, and markers that fire as play passes them. Scene builders make one
// per director and bind it to the director's own objects.
struct TimelineAsset
{
    struct ActivationClip
    {
        Ref<GameObject> object;
        float start = 0.0f;
        float end = 0.0f;
    };

    struct AnimationClip
    {
        float start = 0.0f;
        float end = 0.0f;
        // Seconds since the clip's start, within [0, end - start].
        std::function<void(float)> evaluate;
    };

    struct Marker
    {
        float time = 0.0f;
        std::function<void()> fire;
    };

    std::string name;
    float duration = 0.0f;
    std::vector<ActivationClip> activations;
    std::vector<AnimationClip> animations;
    std::vector<Marker> markers;
};

} // namespace Engine
