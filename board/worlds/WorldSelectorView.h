#pragma once

#include "board/worlds/IWorldSelectorView.h"
#include "board/worlds/WorldSelectorItemView.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <vector>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Engine
{
class GameObject;
class Transform;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Store
{
class IPurchases;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Zoravel::Data
{
class GameData;
struct WorldData;
struct WorldSet;
} // namespace Zoravel::Data

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::UI
{
class ScrollRectSnap;
}

namespace Zoravel::WorldUnlock
{
class IActiveWorldUnlockStrategy;
}

namespace Zoravel::Views
{

class IBadgeCollectionView;
class IInfoView;

// The world selector: one card per world the remote settings offer, in their order, on a
// carousel that snaps to one card. From here the player enters a world, follows an unlock and
// buys a world with gems; the card being unlocked may carry a timed gem-pack offer. Both scenes
// hold one.
class WorldSelectorView final : public Kestrix::Views::AbstractQueuedView,
                                public IWorldSelectorView,
                                public Di::IInjectable
{
public:
    using Interfaces = Di::Implements<IWorldSelectorView>;
    static constexpr float DefaultPushSpeed = 6400.0f;

    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        const Data::WorldSet& worlds;
        WorldSelectorItemView::Factory& cards;
        Kestrix::SaveData::ISaveManager& saveManager;
        Kestrix::Views::IPurchasesView& gemShop;
        Game::ICurrencyTracker& wallet;
        Di::SignalBus& signals;
        Kestrix::Data::NotificationsData& notifications;
        IInfoView& infoView;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        const Kestrix::Util::IServerSettings& serverSettings;
        IBadgeCollectionView& badgeCollection;
        // The rule holder is looked up here when first needed: its merge-point rule listens to
        // this selector, so neither can be handed the other while it is being made.
        Di::Container& container;
        const Kestrix::Store::IPurchases& purchases;
        const Data::GameData& gameData;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&, Kestrix::Views::IViewDisplayManager&,
                 const Data::WorldSet&, WorldSelectorItemView::Factory&, Kestrix::SaveData::ISaveManager&,
                 Kestrix::Views::IPurchasesView&,
                 Game::ICurrencyTracker&, Di::SignalBus&, Kestrix::Data::NotificationsData&, IInfoView&,
                 const Kestrix::Localization::ILocalizedTextProvider&, const Kestrix::Util::IServerSettings&,
                 IBadgeCollectionView&, Di::Container&, const Kestrix::Store::IPurchases&,
                 const Data::GameData&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::Transform> content;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> mergePointInfoButton;
    Engine::Ref<Engine::UI::Button> gemButton;
    Engine::Ref<Engine::UI::Text> gemButtonText;
    Engine::Ref<Engine::UI::Button> badgeCollectionButton;
    Engine::Ref<Engine::UI::Button> prevWorld;
    Engine::Ref<Engine::UI::Button> nextWorld;
    Engine::Ref<UI::ScrollRectSnap> scrollRect;
    Engine::Ref<Engine::GameObject> MergePointPanel;
    Engine::Ref<Engine::UI::Text> MergePointLabel;
    Engine::Ref<Engine::UI::Text> MergePointCount;
    float pushSpeed = DefaultPushSpeed;
    // When positive, the cards are laid out that far apart along the carousel, the first at 0.
    float cardSpacing = 0.0f;

    // Redraws every card from the active unlock rule and tells the listeners; nothing while no
    // rule is active.
    void Refresh() override;
    void QueueForDisplay() override { AbstractQueuedView::QueueForDisplay(); }
    void GemPurchase(Game::WorldId worldId, int gemPrice);
    // The gem shop, narrowed to gem packs.
    void DisplayPurchaseView();
    void EnableUnlockOffer(int index, const Data::WorldData& worldData);
    void EndOffer();
    void AwardBonusGems(int amount);
    Engine::Sink<IWorldSelectorView&> OnRefresh() override { return onRefresh_; }
    Engine::GameObject* mergePointPanel() const override { return MergePointPanel.Get(); }
    Engine::UI::Text* mergePointCount() const override { return MergePointCount.Get(); }

    // The cards in the order first made.
    const std::vector<Engine::Ref<WorldSelectorItemView>>& cards() const { return cards_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::vector<const Data::WorldData*> OfferedWorlds() const;
    // The card of the world, or -1.
    int CardIndexOf(Game::WorldId worldId) const;
    bool CurrentlyUnlockingWorld(const Data::WorldData& world) const;
    bool WorldJustUnlocked(const Data::WorldData& world) const;
    void PickStartingCard(const std::vector<const Data::WorldData*>& offered);

    WorldUnlock::IActiveWorldUnlockStrategy& unlockStrategy() const;

    std::optional<Services> services_;
    mutable WorldUnlock::IActiveWorldUnlockStrategy* unlockStrategy_ = nullptr;
    std::vector<Engine::Ref<WorldSelectorItemView>> cards_;
    std::vector<Engine::ScopedConnection> cardClicks_;
    std::vector<Engine::ScopedConnection> buttons_;
    bool setStartingPosition_ = true;
    bool hasPipOnOpen_ = false;
    Engine::Event<IWorldSelectorView&> onRefresh_;
};

} // namespace Zoravel::Views
