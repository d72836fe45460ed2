/*
 * Builds the critter rows and keeps their locked state in step with the save. Start calls Refresh,
 * which replaces the rows; a later enabling only runs UpdateLockStatus over the existing ones.
 * Construct has to come before Start, or no rows are made there.
 */
#include "progression/journal/JournalView.h"

#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/Container.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <vector>

namespace Zoravel::Views
{

void JournalView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(std::move(services));
}

void JournalView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void JournalView::Start()
{
    AbstractQueuedView::Start();
    if (!ScrollViewContainer)
        Engine::Debug::LogError("ScrollViewContainer cannot be null");
    started_ = true;
    Refresh();
}

void JournalView::OnEnable()
{
    AbstractQueuedView::OnEnable();
    // An enabling before Start has no rows to update; Start builds them and sets their state.
    if (started_)
        UpdateLockStatus();
}

void JournalView::Refresh()
{
    for (auto& [animal, row] : items_)
    {
        // Taken out of the container at once, so that old rows do not count among its children,
        // whenever the destruction takes effect.
        row->transform().SetParent(nullptr, false);
        Engine::Destroy(row->gameObject());
    }
    items_.clear();
    if (!services_ || !ScrollViewContainer)
        return;
    Services& s = *services_;
    std::vector<const Data::AnimalData*> animals;
    for (int i = 0; i < s.animals.Size(); ++i)
        animals.push_back(&s.animals.GetAnimal(i));
    // Rows follow the level whatever the order of the set; animals of equal level keep their order
    // from the set.
    std::stable_sort(animals.begin(), animals.end(),
                     [](const Data::AnimalData* a, const Data::AnimalData* b) { return a->Level < b->Level; });
    for (const Data::AnimalData* animal : animals)
    {
        JournalItemView& row =
            s.rows.Create(animal->AnimalName, animal->Level, Kestrix::Views::IconSprite(animal->Sprite));
        row.transform().SetParent(ScrollViewContainer.Get(), false);
        row.transform().SetLocalScale(Engine::Vector3::one());
        // The key points into the animal set, which must therefore keep its animals in place until
        // the next Refresh.
        items_.emplace(animal, &row);
    }
    UpdateLockStatus();
}

void JournalView::UpdateLockStatus()
{
    if (!services_)
        return;
    const int highest = services_->saveManager.PlayerData().MaxUnlockLevel;
    for (auto& [animal, row] : items_)
    {
        // One level above the record is shown too: with a record of 2, level 3 is unlocked and
        // level 4 is not.
        if (highest + 1 < animal->Level)
            row->SetLocked();
        else
            row->SetUnlocked();
    }
}

bool JournalView::SpecialGiftAvailable() const
{
    if (!services_)
        return false;
    const Services& s = *services_;
    const double elapsed = (s.time.Now() - s.saveManager.PlayerData().LastSpecialDelivery).TotalSeconds();
    // Exactly the full duration is enough.
    return elapsed >= s.gameData.SpecialGiftDurationInSeconds;
}

} // namespace Zoravel::Views
