/*
 * Builds a horizontal strip of animal cells, scrolls it by buttons or swipes, previews an
 * accessory on the current animal and drives one action button. RefreshList rebuilds the cells and
 * ends in ScrollTo, which centres and redresses the current one. Preview and CancelPreview change
 * the selection, SetButtonState turns selection, worn entry and stock into a button state, and
 * PressButton acts on that stored state. What is worn lives in the save settings under world and
 * index; the view itself keeps just index, selection and state. Construct must come before Start,
 * because Subscribe does nothing without the services.
 */
#include "progression/accessories/AnimalBrowserView.h"

#include "board/accessories/AccessoryUpdateSignal.h"
#include "board/achievements/AchievementSignals.h"
#include "core/data/AccessoryData.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Touch.h"
#include "platform/runtime/Format.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "progression/accessories/AccessoryBrowserView.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/accessories/ApplyAccessoryCommand.h"
#include "progression/accessories/BuyButtonView.h"
#include "progression/requirements/RequirementProcessor.h"

namespace Zoravel::Views
{

// Files the processors by the requirement type they handle, before the services are moved into the
// member. If two processors handle the same type the first one stays, since emplace does not
// replace.
void AnimalBrowserView::Construct(Services services)
{
    for (Requirements::RequirementProcessor* processor : services.processors)
        processors_.emplace(processor->HandlesType(), processor);
    services_.emplace(std::move(services));
}

void AnimalBrowserView::Start()
{
    Subscribe();
}

void AnimalBrowserView::Subscribe()
{
    // A live update connection means the rest is hooked up too, so a second call can't make one
    // click act twice.
    if (!services_ || update_.Connected())
        return;
    // The Remove press and ApplyAccessoryCommand both fire this signal, so the strip is rebuilt
    // after either one changes what is worn, including a purchase confirmed later.
    update_ = services_->signals.Subscribe<Commands::AccessoryUpdateSignal>(
        [this](const Commands::AccessoryUpdateSignal&) { RefreshList(); });
    swipe_ = services_->input.fingerSwipe().Add([this](const Engine::Finger& finger) { OnSwipe(finger); });
    if (ScrollLeft)
        left_ = ScrollLeft->onClick().Add([this] { ScrollLeftClick(); });
    if (ScrollRight)
        right_ = ScrollRight->onClick().Add([this] { ScrollRightClick(); });
    if (ApplyButton)
        press_ = ApplyButton->onClick().Add([this] { PressButton(); });
}

void AnimalBrowserView::OnDestroy()
{
    // The scroll tween targets this view and ends with it.
    update_.Disconnect();
    swipe_.Disconnect();
}

// Gives null outside the strip, so callers may pass currentIndex_ even while the list is empty.
AnimalBrowserItemView* AnimalBrowserView::Cell(int index) const
{
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)] : nullptr;
}

Kestrix::Views::BuyButtonView* AnimalBrowserView::BuyButton() const
{
    return ApplyButton ? ApplyButton->gameObject().GetComponent<Kestrix::Views::BuyButtonView>() : nullptr;
}

// Looks up the current world's entry for this index and gives null when nothing is worn there. It
// needs the services, which ShowAccessoryIfActive checks first.
const Data::AccessoryData* AnimalBrowserView::Worn(int index) const
{
    const auto& settings = services_->saveManager.Settings();
    const auto entry = settings.AccessoriesActive.find(Game::AccessoryLookup{settings.CurrentWorld(), index});
    return entry != settings.AccessoriesActive.end() ? services_->gameData.GetAccessoryData(entry->second) : nullptr;
}

void AnimalBrowserView::RefreshList()
{
    if (!services_ || !ScrollContent)
        return;
    Services& s = *services_;
    // The cells go back to the pool before the list is cleared, because items_ holds the pointers
    // needed to return them.
    for (AnimalBrowserItemView* cell : items_)
        s.cells.Despawn(*cell);
    items_.clear();
    Engine::Debug::Log(Engine::Format("Child count after despawn {0}", ScrollContent->transform().childCount()));

    const int highest = s.saveManager.PlayerData().MaxUnlockLevel;
    for (int i = 0; i < s.animals.Size(); ++i)
    {
        const Data::AnimalData& animal = s.animals.GetAnimal(i);
        // Animals up to one level above the stored unlock level get a cell: with a MaxUnlockLevel
        // of 2, level 3 is shown and level 4 skipped. Worn entries and the apply command use the
        // strip index as the animal's index, so skipped animals must come after the shown ones in
        // the set.
        if (animal.Level > highest + 1)
            continue;
        AnimalBrowserItemView& cell = s.cells.Spawn(animal);
        Engine::Transform& place = cell.transform();
        place.SetParent(&ScrollContent->transform(), false);
        place.SetAsLastSibling();
        auto& rect = Engine::UI::RectTransform::Of(cell.gameObject());
        // Anchored to the left edge at mid height, so the x below counts from the content's left
        // side.
        rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        // The size before the push is the new cell's index: the first three cells land at 100, 300
        // and 500.
        rect.SetAnchoredPosition({CentringOffset + CellSpacing * static_cast<float>(items_.size()), 0.0f});
        items_.push_back(&cell);
        // Comes after the push, because the cell is looked up through items_.
        ShowAccessoryIfActive(static_cast<int>(items_.size()) - 1);
    }
    // The old index is passed on and clamped there, so the player stays on the same animal unless
    // the strip became shorter.
    ScrollTo(currentIndex_);
}

void AnimalBrowserView::ScrollTo(int index)
{
    if (!services_)
        return;
    if (!items_.empty())
    {
        // Needs a non-empty list: with none, the upper bound would be -1, below the lower one,
        // which std::clamp does not allow.
        currentIndex_ = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
        if (ScrollContent)
        {
            const Engine::Transform* parent = ScrollContent->transform().parent();
            const float viewport =
                parent != nullptr ? Engine::UI::RectTransform::Of(parent->gameObject()).rect().width : 0.0f;
            // Moves the content so that the current cell sits in the middle of the viewport. For a
            // viewport 800 wide and index 2 this gives 400 - 100 - 400 = -100, which brings the
            // cell at 500 to 400.
            const float x = viewport * 0.5f - CentringOffset - static_cast<float>(currentIndex_) * CellSpacing;
            // Quick clicks can start a new scroll while the last one runs; ending the old tween
            // keeps the two from pulling the content to different places.
            scroll_.Kill();
            scroll_ = services_->tweens.AnchorPosX(*ScrollContent, x, ScrollSeconds);
            scroll_.SetEase(Tweens::Ease::OutExpo).SetTarget(*this);
        }
        SetDimmer(currentIndex_, false);
        ShowAccessoryIfActive(currentIndex_);
        // Must follow the line above, which draws the worn accessory: the selection is then put
        // over it on the animal just reached.
        if (selected_ != nullptr)
            Preview(selected_);
    }
    SetButtonState();
    if (AccessoryBrowser)
        AccessoryBrowser->Refresh();
    // SkinAnimal counts from 1 and the strip from 0, so a skin for animal 3 stays selected only at
    // index 2. A hat stays selected on whichever animal the player scrolls to.
    if (selected_ != nullptr && selected_->IsSkin() && selected_->SkinAnimal != currentIndex_ + 1)
        CancelPreview();
}

void AnimalBrowserView::ScrollLeftClick()
{
    if (currentIndex_ <= 0)
        return;
    // Besides dimming, this redraws what the animal really wears, which takes the preview off the
    // cell being left. It has to run before the index moves.
    SetDimmer(currentIndex_, true);
    --currentIndex_;
    SetDimmer(currentIndex_, false);
    ScrollTo(currentIndex_);
}

void AnimalBrowserView::ScrollRightClick()
{
    // Written with + 1 on the index so that an empty strip returns here too: 1 >= 0.
    if (currentIndex_ + 1 >= static_cast<int>(items_.size()))
        return;
    SetDimmer(currentIndex_, true);
    ++currentIndex_;
    SetDimmer(currentIndex_, false);
    ScrollTo(currentIndex_);
}

void AnimalBrowserView::OnSwipe(const Engine::Finger& finger)
{
    // Swipes come from the whole screen, so a hidden journal must ignore them; the rectangle test
    // below drops those outside the strip's viewport.
    if (!gameObject().activeInHierarchy() || !ScrollContent)
        return;
    const Engine::Transform* parent = ScrollContent->transform().parent();
    if (parent == nullptr)
        return;
    const auto& area = Engine::UI::RectTransform::Of(parent->gameObject());
    const auto local = Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, finger.screenPosition);
    if (!local || !area.rect().Contains(*local))
        return;
    // A swipe to the right drags the strip along, which brings in the animal on the left.
    if (finger.swipeScreenDelta().x > 0.0f)
        ScrollLeftClick();
    else
        ScrollRightClick();
}

void AnimalBrowserView::SetDimmer(int index, bool dim)
{
    AnimalBrowserItemView* cell = Cell(index);
    if (cell == nullptr)
        return;
    ShowAccessoryIfActive(index);
    cell->SetDimmer(dim);
}

void AnimalBrowserView::SetAnimalAlpha(int index, float alpha)
{
    AnimalBrowserItemView* cell = Cell(index);
    if (cell != nullptr && cell->AnimalImage)
        cell->AnimalImage->SetColor(cell->AnimalImage->color().WithAlpha(alpha));
}

// Brings the cell back in line with the settings: it shows the worn accessory, or none, and drops
// a preview in both cases.
void AnimalBrowserView::ShowAccessoryIfActive(int index)
{
    AnimalBrowserItemView* cell = Cell(index);
    if (cell == nullptr || !services_)
        return;
    if (const Data::AccessoryData* worn = Worn(index))
    {
        ShowAccessory(index, *worn);
        // A skin stands in for the whole animal, so the plain picture is made transparent; a hat
        // sits on top of it and leaves it opaque.
        SetAnimalAlpha(index, worn->IsSkin() ? 0.0f : 1.0f);
        return;
    }
    cell->ClearAccessory();
    SetAnimalAlpha(index, 1.0f);
}

void AnimalBrowserView::ShowAccessory(int index, const Data::AccessoryData& data)
{
    AnimalBrowserItemView* cell = Cell(index);
    // The cell carries its own animal index, checked here against the set before the animal is
    // read. The placement comes from that animal's data, so one hat can sit differently on each.
    if (cell == nullptr || cell->AnimalIndex >= services_->animals.Size())
        return;
    Data::AnimalData& animal = services_->animals.GetAnimal(cell->AnimalIndex);
    cell->SetAccessory(animal.AccessoryData.GetTransform(data), data);
}

void AnimalBrowserView::Preview(const Data::AccessoryData* data)
{
    // Null is ignored and does not end a running preview; CancelPreview does that.
    if (data == nullptr)
        return;
    SetAnimalAlpha(currentIndex_, data->IsSkin() ? 0.0f : 1.0f);
    // Set before SetButtonState, which decides from the selection. The pointer is kept, so the
    // data must live as long as it stays selected.
    selected_ = data;
    ShowAccessory(currentIndex_, *data);
    if (PreviewLabel)
        PreviewLabel->SetActive(true);
    SetButtonState();
}

void AnimalBrowserView::CancelPreview()
{
    // Cleared first, so that the button state worked out at the end no longer sees a selection.
    selected_ = nullptr;
    if (PreviewLabel)
        PreviewLabel->SetActive(false);
    if (AnimalBrowserItemView* cell = Cell(currentIndex_))
        cell->ClearAccessory();
    SetAnimalAlpha(currentIndex_, 1.0f);
    ShowAccessoryIfActive(currentIndex_);
    SetButtonState();
}

void AnimalBrowserView::SetLabel(const char* token, ButtonState state)
{
    if (Kestrix::Views::BuyButtonView* buy = BuyButton())
    {
        buy->SetLabelMode(services_->texts.GetLocalString(token));
        buy->State = state;
    }
    // Stored here as well as on the button, because PressButton reads this copy and so works
    // without a BuyButtonView.
    buttonState_ = state;
}

void AnimalBrowserView::SetBuyButton(const Data::AccessoryData& data)
{
    // The first copy costs UnlockCost and further ones Cost. ApplyAccessoryCommand::Invoke makes
    // the same choice when it charges, so change both together or the label shows a different
    // price from the one paid.
    const Data::CostData& price = services_->inventory.Contains(data.Id) ? data.Cost : data.UnlockCost;
    if (Kestrix::Views::BuyButtonView* buy = BuyButton())
    {
        buy->State = ButtonState::Buy;
        const auto& icons = services_->gameData.CurrencyIcons;
        const auto icon = icons.find(price.Currency);
        buy->SetBuyMode(price, Kestrix::Views::IconSprite(icon != icons.end() ? icon->second : std::string()));
    }
    buttonState_ = ButtonState::Buy;
}

// Resets the button, the share button and the requirement label first, then sets what the case
// needs. Without the reset, a button hidden or locked by an earlier call would stay that way.
void AnimalBrowserView::SetButtonState()
{
    if (!services_)
        return;
    Services& s = *services_;
    const auto& settings = s.saveManager.Settings();
    const auto wornEntry = settings.AccessoriesActive.find(Game::AccessoryLookup{settings.CurrentWorld(), currentIndex_});
    const bool wears = wornEntry != settings.AccessoriesActive.end();

    if (ShareButton)
        ShareButton->SetActive(false);
    if (ApplyButton)
    {
        ApplyButton->gameObject().SetActive(true);
        ApplyButton->SetInteractable(true);
    }
    Kestrix::Views::BuyButtonView* buy = BuyButton();
    if (buy != nullptr)
        buy->State = ButtonState::Apply;
    if (RequirementLabel)
        RequirementLabel->gameObject().SetActive(false);

    const Requirements::RequirementProcessor* processor = nullptr;
    // Stays true with nothing selected, which is why the locked branch further down can use
    // selected_ without a null check.
    bool available = true;
    if (selected_ != nullptr)
    {
        const auto found = processors_.find(selected_->UnlockRequirement.RequirementType);
        processor = found != processors_.end() ? found->second : nullptr;
        // An owned accessory counts as available even when its requirement is not met.
        available = s.inventory.MeetsRequirements(selected_->Id) || s.inventory.Contains(selected_->Id);
    }

    if (available)
    {
        // Suppose the animal wears the crown. With the crown or nothing selected the button
        // removes it; with another hat selected it applies a free copy, or offers to buy one if
        // none is free.
        if ((wears && selected_ == nullptr) || (wears && selected_ != nullptr && wornEntry->second == selected_->Id))
        {
            SetLabel("REMOVE", ButtonState::Remove);
            if (ShareButton)
                ShareButton->SetActive(true);
        }
        else if (selected_ != nullptr && s.inventory.AvailableCount(*selected_) <= 0)
        {
            SetBuyButton(*selected_);
        }
        else if (selected_ != nullptr)
        {
            SetLabel("APPLY", ButtonState::Apply);
        }
        else
        {
            // Nothing is selected or worn, so there is nothing to press and the button is hidden.
            buttonState_ = ButtonState::Disabled;
            if (buy != nullptr)
                buy->State = ButtonState::Disabled;
            if (ApplyButton)
                ApplyButton->gameObject().SetActive(false);
        }
    }
    else
    {
        // A purchase unlock can be bought while still locked, so it gets a price; other
        // requirements disable the button. The description below is shown for both.
        if (selected_->UnlockRequirement.RequirementType == Data::RequirementType::PurchaseUnlock)
        {
            SetBuyButton(*selected_);
        }
        else
        {
            SetLabel("LOCKED", ButtonState::Locked);
            if (ApplyButton)
                ApplyButton->SetInteractable(false);
        }
        if (RequirementLabel)
        {
            RequirementLabel->gameObject().SetActive(true);
            RequirementLabel->SetText(processor != nullptr ? processor->GetDescription(selected_->UnlockRequirement)
                                                           : std::string());
        }
    }
    // Must come after the branches, as it reads whether they left the button visible: the hint
    // takes the button's place.
    if (TryOnText)
        TryOnText->SetActive(!ApplyButton || !ApplyButton->gameObject().activeSelf());
}

// Acts on the state last stored by SetButtonState and does not work it out again, so changes to
// selection or stock must be followed by that call.
void AnimalBrowserView::PressButton()
{
    if (!services_)
        return;
    Services& s = *services_;
    switch (buttonState_)
    {
    case ButtonState::Remove:
    {
        auto& settings = s.saveManager.Settings();
        const Game::AccessoryLookup key{settings.CurrentWorld(), currentIndex_};
        const auto worn = settings.AccessoriesActive.find(key);
        if (worn != settings.AccessoriesActive.end())
        {
            // Fired before the erase, which would invalidate the iterator it reads. The -1
            // balances the +1 sent when an empty slot was dressed.
            s.signals.Fire(Kestrix::Achievement::ActiveAccessorySignal{key.WorldId, worn->second, -1});
            settings.AccessoriesActive.erase(key);
        }
        if (AnimalBrowserItemView* cell = Cell(currentIndex_))
            cell->ClearAccessory();
        s.saveManager.RequestSaveSettings();
        s.signals.Fire(Commands::AccessoryUpdateSignal{});
        break;
    }
    case ButtonState::Apply:
    case ButtonState::Buy:
        if (selected_ != nullptr)
        {
            s.applyAccessory.Invoke(*selected_, currentIndex_);
            // The preview ends whatever came of the call: applied, too expensive, or still waiting
            // for the player's answer. The line below then shows what is really worn.
            CancelPreview();
            ShowAccessoryIfActive(currentIndex_);
        }
        break;
    case ButtonState::Disabled:
    case ButtonState::Locked:
        break;
    }
    if (AccessoryBrowser)
        AccessoryBrowser->Refresh();
    SetButtonState();
}

} // namespace Zoravel::Views
