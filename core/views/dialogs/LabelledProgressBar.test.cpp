/*
 * Runs the bar on a scene object with a real image and text. A table of counts checks fill and
 * caption together, then the two calls that touch one part alone are checked against what the
 * table left behind. The last table row therefore matters: its caption is the one expected to
 * survive the short form.
 */
#include "core/views/dialogs/LabelledProgressBar.h"

#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace Kestrix::Views::Tests
{
namespace
{

TEST(LabelledProgressBar, FillsAndLabelsCappedAtTheMaximum)
{
    Engine::Testing::Harness harness;
    auto& root = harness.activeScene().CreateGameObject("Bar");
    auto& bar = root.AddComponent<LabelledProgressBar>();
    auto& fill =
        Engine::UI::RectTransform::Create(root, "Fill").gameObject().AddComponent<Engine::UI::Image>();
    auto& label =
        Engine::UI::RectTransform::Create(root, "Label").gameObject().AddComponent<Engine::UI::Text>();
    bar.progressBarFill = fill;
    bar.progressText = label;

    struct Case
    {
        std::int64_t current;
        std::int64_t max;
        float fill;
        const char* label;
    };
    // Covers a count beyond the maximum, both kinds of zero maximum (3 / 0 is infinity, 0 / 0 is
    // NaN) and counts too large for 32 bits.
    const Case cases[] = {
        {7, 5, 1.0f, "5 / 5 XP"}, {3, 4, 0.75f, "3 / 4 XP"},
        {0, 4, 0.0f, "0 / 4 XP"}, {3, 0, 1.0f, "0 / 0 XP"},
        {0, 0, 1.0f, "0 / 0 XP"}, {5'000'000'000, 10'000'000'000, 0.5f, "5000000000 / 10000000000 XP"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // No case expects 0.3, so a call that failed to write the fill would show up.
        fill.SetFillAmount(0.3f);
        bar.SetProgress(c.current, c.max, "XP");
        EXPECT_FLOAT_EQ(fill.fillAmount(), c.fill);
        EXPECT_EQ(label.text(), c.label);
    }

    // The short form leaves the label; SetLabel leaves the fill.
    bar.SetProgress(1, 4);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
    EXPECT_EQ(label.text(), "5000000000 / 10000000000 XP");
    bar.SetLabel("Done");
    EXPECT_EQ(label.text(), "Done");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
}

} // namespace
} // namespace Kestrix::Views::Tests
