#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Rect.h"

namespace Engine::UI
{

// Fits its rectangle to the screen's safe area (clear of notches and rounded corners) by its
// anchors, within a full-screen parent, and follows changes of the screen or the area.
class SafeArea final : public Behaviour
{
public:
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override;

private:
    Rect applied_{-1.0f, -1.0f, -1.0f, -1.0f};
    int width_ = 0;
    int height_ = 0;
};

} // namespace Engine::UI
