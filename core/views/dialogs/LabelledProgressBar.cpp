/*
 * Turns two counts into a fill fraction and a caption, writing each only to a template part that
 * is set.
 */
#include "core/views/dialogs/LabelledProgressBar.h"

#include "platform/runtime/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Kestrix::Views
{

void LabelledProgressBar::SetProgress(std::int64_t current, std::int64_t max, const std::string& labelSuffix)
{
    SetProgress(current, max);
    // Only the text caps current here, since the fill is capped by the call above: 7 of 5 with the
    // suffix "XP" reads "5 / 5 XP" over a full bar.
    SetLabel(Engine::Format("{0} / {1} {2}", std::min(current, max), max, labelSuffix));
}

void LabelledProgressBar::SetProgress(std::int64_t current, std::int64_t max)
{
    // A maximum of 0 divides to infinity (or NaN for 0 / 0): both read as a full bar.
    const double ratio = static_cast<double>(current) / static_cast<double>(max);
    const float fill = ratio >= 1.0 || std::isnan(ratio) ? 1.0f : static_cast<float>(ratio);
    if (progressBarFill)
        progressBarFill->SetFillAmount(fill);
}

void LabelledProgressBar::SetLabel(const std::string& label)
{
    if (progressText)
        progressText->SetText(label);
}

} // namespace Kestrix::Views
