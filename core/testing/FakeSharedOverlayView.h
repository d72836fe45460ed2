#pragma once

#include "core/views/ISharedOverlayView.h"

namespace Kestrix::Testing
{

// The layer behind the views, as a flag: hidden until a test (or the code under test) shows it.
// The promo and banner calls do nothing.
class FakeSharedOverlayView final : public Views::ISharedOverlayView
{
public:
    void ShowPromo() override {}
    void HidePromo() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsActive() const override { return active; }
    void SetActive(bool value) override { active = value; }

    bool active = false;
};

} // namespace Kestrix::Testing
