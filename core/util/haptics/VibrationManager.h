#pragma once

#include "core/util/haptics/VibrationType.h"

namespace Kestrix::Util
{

// The haptics facade. This platform has no haptics, so every request is accepted and does
// nothing; the game still asks for them where a phone would buzz.
class VibrationManager
{
public:
    virtual ~VibrationManager() = default;

    virtual bool SupportsTaptic() const { return false; }
    virtual bool SupportsHaptic() const { return false; }
    virtual void Vibrate(VibrationType /*type*/) {}
    virtual void Prepare(VibrationType /*type*/) {}
    virtual void Deactivate(VibrationType /*type*/) {}
    virtual void DeactivateAll() {}
    // Stored for the settings screen's switch; nothing reads it.
    void SetActive(bool enabled) { active_ = enabled; }
    bool active() const { return active_; }

private:
    bool active_ = true;
};

} // namespace Kestrix::Util
