/*
 * Fills a calendar tile from its day and fits it to the columns it spans. Construct stores the day
 * and sets icons, amount and width; Start then chooses the colours from the same day, and Update
 * keeps the amount's background fitted to its text. Construct must run before Start, which reads
 * what it stored.
 */
#include "progression/daily/CalendarRewardItemView.h"

#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

float CalendarRewardItemView::TileWidth(float columnWidth, int tileSize)
{
    // A wide tile also covers the gaps between its columns, one fewer than the columns: width 100
    // gives 100 for one column and 204 for two.
    return columnWidth * static_cast<float>(tileSize) + (static_cast<float>(tileSize) * GapPerColumn - GapPerColumn);
}

void CalendarRewardItemView::Construct(const Data::CalendarDay* data)
{
    data_ = data;
    // Read without a check, so the day must not be null.
    const Data::CalendarAward& award = data->Award;
    if (Engine::UI::Image* icon = SmallIcon.Get())
        icon->SetSprite(Kestrix::Views::IconSprite(award.SmallIcon));
    if (Engine::UI::Image* icon = LargeIcon.Get())
        icon->SetSprite(Kestrix::Views::IconSprite(award.LargeIcon));
    if (Engine::UI::Text* text = AmountText.Get())
        text->SetText(award.AmountText);
    if (Engine::GameObject* tick = CheckBoxPanel.Get())
        tick->SetActive(false);
    Engine::UI::LayoutElement* layout = Layout.Get();
    if (layout == nullptr)
        return;
    // The layout's preferred width is taken as one column and then overwritten, so this must run
    // once per tile; a second run would widen 204 to 412.
    const float width = TileWidth(layout->preferredWidth(), data->TileSize);
    layout->SetPreferredWidth(width);
    if (Engine::GameObject* selected = SelectedPanel.Get())
        if (Engine::Transform* selector = selected->transform().Find("imgSelector"))
        {
            auto& rect = Engine::UI::RectTransform::Of(selector->gameObject());
            // Only the width follows the tile, 204 becoming 219; the height stays as the template
            // has it.
            rect.SetSizeDelta({width + SelectorGrowth, rect.sizeDelta().y});
        }
}

void CalendarRewardItemView::Start()
{
    // An empty amount gets no background.
    if (Engine::GameObject* background = AmountBG.Get())
        background->SetActive(AmountText && !AmountText->text().empty());
    const bool wide = data_ != nullptr && data_->TileSize > 1;
    if (Engine::GameObject* burst = Starburst.Get())
        burst->SetActive(wide);
    if (Engine::UI::Image* bar = TopBarImage.Get())
        bar->SetColor(wide ? TopBarColor2 : TopBarColor);
    if (Engine::UI::Text* day = DayText.Get())
        day->SetColor(wide ? TopBarTextColor2 : TopBarTextColor);
    if (Engine::UI::Image* background = BackgroundImage.Get())
        background->SetColor(wide ? TopBarBGColor2 : TopBarBGColor);
}

void CalendarRewardItemView::Update()
{
    Engine::GameObject* background = AmountBG.Get();
    Engine::UI::Text* amount = AmountText.Get();
    if (background == nullptr || amount == nullptr)
        return;
    const Engine::Vector2 size = Engine::UI::RectTransform::Of(amount->gameObject()).sizeDelta();
    // Repeated each frame to follow the text's size: 40 by 20 gives 52 by 32.
    Engine::UI::RectTransform::Of(*background).SetSizeDelta({size.x + AmountPadding, size.y + AmountPadding});
}

} // namespace Zoravel::Views
