/*
 * Draws one step from two sources: the step handed over by the pool and the player's saved
 * progress. SetData stores the step and calls Refresh, which works out the reached and locked
 * states again and applies them to the images, locks and mask. The view listens to no progress
 * events itself, so a change in the save shows only after another Refresh. The premium button
 * opens an explanation and buys nothing.
 */
#include "progression/prizetrack/PrizeTrackItemView.h"

#include "board/hud/IInfoView.h"
#include "core/data/AccessoryId.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

namespace
{
// Changes the alpha alone and keeps the image's colour; an image the template left unset is
// ignored.
void SetAlpha(Engine::UI::Image* image, float alpha)
{
    if (image == nullptr)
        return;
    Engine::Color color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

void SetActive(Engine::GameObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}
} // namespace

void PrizeTrackItemView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void PrizeTrackItemView::Construct(Services services)
{
    // Constructed in place because a struct of references cannot be assigned.
    services_.emplace(services);
}

void PrizeTrackItemView::Start()
{
    // Connected once in Start instead of in SetData, since a pooled view is given many steps
    // during its life.
    if (Engine::UI::Button* button = PremiumButton.Get())
        premium_ = button->onClick().Add([this] { PremiumButtonClick(); });
}

void PrizeTrackItemView::SetData(const Data::PrizeTrackItem* data, int position)
{
    // Keeps the pointer without copying the step, so the track's list has to stay in place while
    // this view shows it.
    data_ = data;
    position_ = position;
    Refresh();
}

Engine::SpritePtr PrizeTrackItemView::GetAccessoryData(const std::string& id) const
{
    const auto accessory = Engine::EnumFromName<Data::AccessoryId>(id);
    // An unknown name, absent game data and services not yet injected all end in the same null,
    // and so in the same error.
    const Data::AccessoryData* data = accessory && services_ ? services_->gameData.GetAccessoryData(*accessory) : nullptr;
    if (data == nullptr)
    {
        // A bad step of the data asset leaves its picture empty rather than the screen broken.
        Engine::Debug::LogError("No accessory data found for " + id);
        return {};
    }
    return Kestrix::Views::IconSprite(data->Sprite);
}

void PrizeTrackItemView::Refresh()
{
    // Leaves the view as it is until both the step and the services are there, whichever comes
    // first.
    if (data_ == nullptr || !services_)
        return;
    const auto& player = services_->saveManager.PlayerData();
    // The same comparison that grants the prizes, so a step looks reached exactly when its
    // threshold allows the award.
    const bool reached = player.MaxUnlockLevel + 1 >= data_->Threshold;
    const bool freeEmpty = data_->Free.AccessoryId.empty();
    if (freeEmpty)
    {
        // With no free prize its picture, background and lock all go, and the alpha and lock code
        // further down is skipped so that the lock stays hidden.
        SetActive(FreeImage ? &FreeImage->gameObject() : nullptr, false);
        SetActive(FreeBackground ? &FreeBackground->gameObject() : nullptr, false);
        SetActive(FreeLock.Get(), false);
    }
    else if (Engine::UI::Image* image = FreeImage.Get())
    {
        // A pooled view may have shown an empty step before.
        image->gameObject().SetActive(true);
        SetActive(FreeBackground ? &FreeBackground->gameObject() : nullptr, true);
        image->SetSprite(GetAccessoryData(data_->Free.AccessoryId));
    }
    if (Engine::UI::Image* image = PremiumImage.Get())
        image->SetSprite(GetAccessoryData(data_->Premium.AccessoryId));
    if (Engine::UI::Text* text = PrizeLevelText.Get())
        text->SetText(Engine::Invariant::ToString(static_cast<std::int32_t>(position_ + 1)));

    const float alpha = reached ? 1.0f : UnreachedAlpha;
    if (!freeEmpty)
    {
        SetAlpha(FreeBackground.Get(), alpha);
        SetActive(FreeLock.Get(), !reached);
    }
    SetAlpha(LevelImage.Get(), alpha);
    // Without the pass a reached step keeps its premium lock and half alpha but loses the mask.
    // With the pass all three clear. An unreached step is locked either way.
    const bool premiumLocked = !reached || !player.PurchasedPartyPass;
    // Unlocked implies reached, so alpha is 1 whenever it is chosen here.
    SetAlpha(PremiumBackground.Get(), premiumLocked ? LockedPremiumAlpha : alpha);
    SetActive(PremiumLock.Get(), premiumLocked);
    SetActive(PremiumPrizeMask.Get(), !reached);
}

void PrizeTrackItemView::PremiumButtonClick()
{
    if (!services_)
        return;
    services_->infoView.SetText(services_->texts.GetLocalString("PARTY_PASS_INFO_TITLE"),
                                services_->texts.GetLocalString("PARTY_PASS_INFO_BODY"));
    services_->infoView.Show();
}

} // namespace Zoravel::Views
