/*
 * Fills one row with its number and either the name and picture or question marks and the unknown
 * picture. A row starts out locked, and parts the template leaves unset are skipped.
 */
#include "progression/journal/JournalItemView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void JournalItemView::Construct(const std::string& title, int number, Engine::SpritePtr sprite)
{
    title_ = title;
    number_ = number;
    sprite_ = std::move(sprite);
    SetLocked();
}

void JournalItemView::SetLocked()
{
    if (nameLabel)
        nameLabel->SetText(Engine::Format("{0}. ??", number_));
    if (itemIcon)
        itemIcon->SetSprite(unknownSprite);
}

void JournalItemView::SetUnlocked()
{
    if (nameLabel)
        nameLabel->SetText(Engine::Format("{0}. {1}", number_, title_));
    if (itemIcon)
        itemIcon->SetSprite(sprite_);
    // Undoes a scale given through SetIconScale; SetLocked leaves the scale as it is.
    SetIconScale(Engine::Vector3::one());
}

void JournalItemView::ShowSeperator(bool shown)
{
    if (seperator)
        seperator->SetActive(shown);
}

void JournalItemView::SetIconScale(Engine::Vector3 scale)
{
    if (itemIcon)
        itemIcon->transform().SetLocalScale(scale);
}

} // namespace Zoravel::Views
