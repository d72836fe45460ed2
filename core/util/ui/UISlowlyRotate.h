#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"

namespace Kestrix::Util
{

// Turns its object about z by a fixed angle every frame (per frame, not per second).
class UISlowlyRotate final : public Engine::Behaviour
{
public:
    float rateInDegrees = 0.1f;

protected:
    void Update() override { transform().SetLocalEulerZ(transform().localEulerZ() + rateInDegrees); }
};

} // namespace Kestrix::Util
