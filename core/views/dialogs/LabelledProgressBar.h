#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Views
{

// A progress bar with a "current / max suffix" label.
class LabelledProgressBar final : public Engine::Behaviour
{
public:
    // Parts of the template.
    Engine::Ref<Engine::UI::Image> progressBarFill;
    Engine::Ref<Engine::UI::Text> progressText;

    // Fills to current / max (full at or beyond max, and for a max of 0) and writes the label
    // with current capped at max.
    void SetProgress(std::int64_t current, std::int64_t max, const std::string& labelSuffix);
    void SetProgress(std::int64_t current, std::int64_t max);
    void SetLabel(const std::string& label);
};

} // namespace Kestrix::Views
