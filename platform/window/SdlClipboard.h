#pragma once

#include "platform/services/clipboard/IClipboard.h"

namespace Engine
{

// The desktop's clipboard through SDL, for a run with a window; it works while the window's
// video subsystem is up.
class SdlClipboard final : public Services::IClipboard
{
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

} // namespace Engine
