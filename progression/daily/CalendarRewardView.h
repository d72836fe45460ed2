#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "progression/daily/CalendarRewardItemView.h"

#include <optional>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine::UI
{
class Button;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Views
{

// The reward calendar: one tile per calendar day of the game data, ticks on the days collected
// and a frame on today's; its one button collects today's prize.
class CalendarRewardView final : public Kestrix::Views::AbstractQueuedView, public Di::IInjectable
{
public:
    // The grid always counts this many days, whatever the days a player may collect.
    static constexpr int GridDays = 30;

    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Di::SignalBus& signals;
        const Data::GameData& gameData;
        CalendarRewardItemView::Factory& itemFactory;
        Kestrix::SaveData::ISaveManager& saveManager;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
    };
    using InjectConstruct = Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                                     Kestrix::Views::IViewDisplayManager&, Di::SignalBus&, const Data::GameData&,
                                     CalendarRewardItemView::Factory&, Kestrix::SaveData::ISaveManager&,
                                     const Kestrix::Localization::ILocalizedTextProvider&>;
    void Construct(Services services);

    // Set by the scene: the tiles' parent, inside a flow layout.
    Engine::Ref<Engine::GameObject> ChildContainer;
    Engine::Ref<Engine::UI::Button> CollectButton;

    void Show() override;
    // Collects the framed day; a day the game data does not hold collects nothing.
    void CollectToday();
    // The framed day: the days collected, counted round the grid.
    int DayIndex() const;
    const std::vector<Engine::Ref<CalendarRewardItemView>>& Items() const { return items_; }

protected:
    void Start() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void UpdateCollected();

    std::optional<Services> services_;
    std::vector<Engine::Ref<CalendarRewardItemView>> items_;
    bool started_ = false;
    Engine::ScopedConnection collect_;
};

} // namespace Zoravel::Views
