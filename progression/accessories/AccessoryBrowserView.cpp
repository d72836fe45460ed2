/*
 * Fills the accessory list with pooled cells and handles taps on them. Refresh is the full pass:
 * it returns the old cells to the pool, filters and sorts the game data into listed_, spawns one
 * cell per entry in that order, then restores the highlight and the visibility. The two toggles
 * take a cheaper path that only shows or hides the existing cells. Taps go to PreviewClick, which
 * keeps selected_ in step with the preview held by the animal browser. Construct must run before
 * Start, or the view never hears the update signal.
 */
#include "progression/accessories/AccessoryBrowserView.h"

#include "board/accessories/AccessoryUpdateSignal.h"
#include "core/data/AccessoryData.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Toggle.h"
#include "progression/accessories/AccessoryInventory.h"
#include "progression/accessories/AnimalBrowserView.h"
#include "progression/requirements/RequirementProcessor.h"

#include <algorithm>

namespace Zoravel::Views
{

namespace
{
// Hearts are listed before gems.
int CurrencyRank(Kestrix::Data::CurrencyType currency)
{
    return currency == Kestrix::Data::CurrencyType::Hearts ? 0 : 1;
}
} // namespace

// Services holds references and so cannot be assigned, which is why the optional is filled in
// place.
void AccessoryBrowserView::Construct(Services services)
{
    services_.emplace(std::move(services));
}

void AccessoryBrowserView::Start()
{
    // The Connected check keeps a second Start from subscribing twice. Start itself builds no
    // cells, so the list stays empty until the signal arrives or Refresh is called.
    if (services_ && !update_.Connected())
        update_ = services_->signals.Subscribe<Commands::AccessoryUpdateSignal>(
            [this](const Commands::AccessoryUpdateSignal&) { Refresh(); });
    if (AccessoryToggle)
        accessoryToggle_ = AccessoryToggle->onValueChanged().Add([this](bool) { RefreshVisibility(); });
    if (CostumeToggle)
        costumeToggle_ = CostumeToggle->onValueChanged().Add([this](bool) { RefreshVisibility(); });
}

void AccessoryBrowserView::OnDestroy()
{
    update_.Disconnect();
}

// Needs services_ to be set. A hidden accessory appears only once at least one copy is owned, and
// a skin tied to a world appears only for its own animal in that world.
bool AccessoryBrowserView::Listed(const Data::AccessoryData& data, int animalIndex) const
{
    if (data.HideInStore && !services_->inventory.Contains(data.Id))
        return false;
    if (!data.IsSkin() || data.SkinWorld == Game::WorldId::None)
        return true;
    // SkinAnimal counts from 1 and animalIndex from 0, so the animal at index 2 matches skins with
    // SkinAnimal 3.
    return data.SkinAnimal == animalIndex + 1 && data.SkinWorld == services_->saveManager.Settings().CurrentWorld();
}

void AccessoryBrowserView::Refresh()
{
    if (!services_)
        return;
    Services& s = *services_;
    // items_ holds plain pointers to pool cells, so each must go back to the pool before the list
    // forgets it.
    for (AccessoryBrowserItemView* cell : items_)
        s.cells.Despawn(*cell);
    items_.clear();

    const int animalIndex = AnimalBrowser ? AnimalBrowser->ActiveAnimal() : 0;
    listed_.clear();
    for (const Data::AccessoryData& data : s.gameData.Accessories)
        if (Listed(data, animalIndex))
            listed_.push_back(&data);
    // Purchasable accessories count as open even before their unlock flag is set, so they sort and
    // display with the unlocked ones.
    const auto open = [&s](const Data::AccessoryData& data)
    {
        return s.inventory.IsUnlocked(data.Id) ||
               data.UnlockRequirement.RequirementType == Data::RequirementType::PurchaseUnlock;
    };
    // Each key matters only when the earlier ones tie: skins, open, currency, cost, level. An open
    // hat for 50 hearts therefore precedes an open hat for 10 gems, because currency is compared
    // before cost. Full ties keep the order of the game data.
    std::stable_sort(listed_.begin(), listed_.end(),
                     [&open](const Data::AccessoryData* a, const Data::AccessoryData* b)
                     {
                         if (a->IsSkin() != b->IsSkin())
                             return a->IsSkin();
                         const bool openA = open(*a);
                         if (openA != open(*b))
                             return openA;
                         const auto& costA = a->UnlockRequirement.UnlockCost;
                         const auto& costB = b->UnlockRequirement.UnlockCost;
                         if (costA.Currency != costB.Currency)
                             return CurrencyRank(costA.Currency) < CurrencyRank(costB.Currency);
                         if (costA.Cost != costB.Cost)
                             return costA.Cost < costB.Cost;
                         return a->UnlockRequirement.Level < b->UnlockRequirement.Level;
                     });

    const auto& settings = s.saveManager.Settings();
    for (const Data::AccessoryData* data : listed_)
    {
        AccessoryBrowserItemView& cell = s.cells.Spawn(*data);
        if (ScrollviewContent)
        {
            cell.transform().SetParent(ScrollviewContent.Get(), false);
            // Moving each new cell to the end makes the order on screen follow listed_, whatever
            // place a reused cell had before.
            cell.transform().SetAsLastSibling();
        }
        // The range check guards the step from the 1-based SkinAnimal to the 0-based index: 1
        // reads animal 0, while 0 or a number past the set leaves the scale alone.
        if (data->IsSkin() && data->SkinAnimal >= 1 && data->SkinAnimal <= s.animals.Size())
            cell.SetHatScale(s.animals.GetAnimal(data->SkinAnimal - 1).AccessoryData.GetTransform(*data).Scale);
        const auto owned = settings.AccessoryInventory.find(data->Id);
        if (owned != settings.AccessoryInventory.end())
        {
            const int free = s.inventory.AvailableCount(*data);
            // With 0 owned the count is grey; 2 owned and 2 worn leaves 0 free and gives
            // CountAllWorn; 3 owned and 1 worn leaves 2 free and gives CountFree. An accessory
            // with no inventory entry gets no count set.
            const Engine::Color background = owned->second == 0 ? CountNone : free <= 0 ? CountAllWorn : CountFree;
            cell.SetCount(free, owned->second, background);
        }
        // An owned copy is enough to show the cell as unlocked, even if the unlock flag is
        // missing.
        if (owned != settings.AccessoryInventory.end() && owned->second > 0)
            cell.SetUnlocked(DefaultColor);
        else if (open(*data))
            cell.SetUnlocked(DefaultColor);
        else
            cell.SetLocked();
        cell.OnPreview([this](const Data::AccessoryData& tapped) { PreviewClick(tapped); });
        items_.push_back(&cell);
    }

    // The selection can drop out of the list, for example a skin after another animal comes into
    // view. It is cleared before highlighting so that SelectedAccessory never reports an entry the
    // refreshed list lacks.
    if (selected_ != nullptr && std::find(listed_.begin(), listed_.end(), selected_) == listed_.end())
        selected_ = nullptr;
    HightlightAccessory(selected_);
    RefreshVisibility();
}

void AccessoryBrowserView::RefreshVisibility()
{
    // A toggle that is missing from the scene counts as off, so its kind of accessory stays
    // hidden.
    const bool costumes = CostumeToggle && CostumeToggle->isOn();
    const bool accessories = AccessoryToggle && AccessoryToggle->isOn();
    for (AccessoryBrowserItemView* cell : items_)
    {
        const bool skin = cell->Data() != nullptr && cell->Data()->IsSkin();
        cell->gameObject().SetActive((costumes && skin) || (accessories && !skin));
    }
}

void AccessoryBrowserView::PreviewClick(const Data::AccessoryData& data)
{
    Engine::Debug::Log("Preview click");
    // The animal browser's own preview decides whether this tap is a repeat, not selected_.
    // Without an animal browser every tap selects.
    const Data::AccessoryData* previewed = AnimalBrowser ? AnimalBrowser->SelectedAccessory() : nullptr;
    if (previewed != nullptr && previewed->Id == data.Id)
    {
        selected_ = nullptr;
        HightlightAccessory(nullptr);
        AnimalBrowser->CancelPreview();
        return;
    }
    HightlightAccessory(&data);
    selected_ = &data;
    if (AnimalBrowser)
        AnimalBrowser->Preview(&data);
}

void AccessoryBrowserView::HightlightAccessory(const Data::AccessoryData* data)
{
    // Cells are matched by the address of their data, not by id. All are reset first, so passing
    // null simply clears the highlight.
    AccessoryBrowserItemView* first = nullptr;
    for (AccessoryBrowserItemView* cell : items_)
    {
        cell->Unhighlight(DefaultColor);
        if (first == nullptr && data != nullptr && cell->Data() == data)
            first = cell;
    }
    if (first != nullptr)
        first->Highlight(SelectedColor);
}

} // namespace Zoravel::Views
