#include "board/economy/ActiveBoostItemView.h"

#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/IconSprite.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void ActiveBoostItemView::Construct(Services services, Game::StackedBoost boost)
{
    services_.emplace(services);
    boost_ = std::move(boost);
    if (Engine::UI::Image* image = Icon.Get())
        image->SetSprite(Kestrix::Views::IconSprite(boost_.Icon));
    // The template's size, remembered before the first refresh may change it.
    if (const Engine::UI::Text* label = TimeRemainingLabel.Get())
        defaultTextSize_ = label->fontSize();
    Refresh();
}

void ActiveBoostItemView::Update()
{
    if (!services_)
        return;
    // The label shows whole seconds at most: a refresh a second of game time is enough, and the
    // frames between format nothing.
    const float now = services_->time.GameTime();
    if (lastUpdate_ != std::numeric_limits<float>::infinity() && now - lastUpdate_ < 1.0f)
        return;
    Refresh();
    lastUpdate_ = now;
}

void ActiveBoostItemView::Refresh()
{
    Engine::UI::Text* label = TimeRemainingLabel.Get();
    if (label == nullptr || !services_)
        return;
    if (boost_.IsPermanent)
    {
        label->SetText("\u221e");
        label->SetAlignment(Engine::UI::TextAnchor::UpperCenter);
        label->SetFontSize(PermanentTextSize);
        return;
    }
    label->SetText(services_->numberFormatter.FormatDuration(boost_.EndTime - Engine::DateTime::Now()));
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetFontSize(defaultTextSize_);
}

} // namespace Zoravel::Views
