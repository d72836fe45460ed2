#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Engine
{
class Transform;
}

namespace Zoravel::Game
{

class IProgressBar
{
public:
    virtual ~IProgressBar() = default;
    virtual float ProgressAmount() const = 0;
    virtual void SetProgressAmount(float amount) = 0;
};

// A vertical bar: its moving part rises to the share of its own height that Progress gives.
class ProgressBar final : public Engine::Behaviour, public IProgressBar
{
public:
    Engine::Ref<Engine::Transform> ProgressObject;
    float Progress = 0.0f;

    float ProgressAmount() const override { return Progress; }
    void SetProgressAmount(float amount) override { Progress = amount; }
    float PixelHeight() const { return pixelHeight_; }

protected:
    void Start() override;
    void Update() override;

private:
    float pixelHeight_ = 0.0f;
};

} // namespace Zoravel::Game
