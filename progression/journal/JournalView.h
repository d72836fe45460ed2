/*
 * Declares the critter list, which gets its services through Construct and then makes one row for
 * each animal. The engine drives it through Start and OnEnable; callers can rebuild the rows with
 * Refresh or, after a change in the save, call UpdateLockStatus, which keeps the rows and only
 * sets their state.
 */
#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Ref.h"
#include "progression/journal/IJournalView.h"
#include "progression/journal/JournalItemView.h"

#include <map>
#include <optional>

namespace Engine
{
class Transform;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Zoravel::Data
{
struct AnimalData;
class GameData;
class IAnimalSet;
} // namespace Zoravel::Data

namespace Zoravel::Views
{

// The plain critter list: one numbered row per animal of the world, the ones not discovered yet
// hidden behind a question mark.
class JournalView final : public Kestrix::Views::AbstractQueuedView, public IJournalView, public Di::IInjectable
{
public:
    // The references are kept with the view, so what they name has to outlive its use. The order
    // follows InjectConstruct, whose first three entries make up view.
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Kestrix::SaveData::ISaveManager& saveManager;
        const Data::GameData& gameData;
        JournalItemView::Factory& rows;
        Data::IAnimalSet& animals;
        Kestrix::Util::ITimeProvider& time;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&, Kestrix::Views::IViewDisplayManager&,
                 Kestrix::SaveData::ISaveManager&, const Data::GameData&, JournalItemView::Factory&, Data::IAnimalSet&,
                 Kestrix::Util::ITimeProvider&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::Transform> ScrollViewContainer;

    void Refresh();
    void UpdateLockStatus();
    bool SpecialGiftAvailable() const;
    bool ShownInJournal(const Data::AnimalData&) const { return true; }
    const std::map<const Data::AnimalData*, JournalItemView*>& items() const { return items_; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
    // Refresh destroys the rows and clears this map, so row pointers taken from items() must not
    // be kept across it.
    std::map<const Data::AnimalData*, JournalItemView*> items_;
    // Set in Start; until then OnEnable leaves the rows alone.
    bool started_ = false;
};

} // namespace Zoravel::Views
