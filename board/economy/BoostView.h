#pragma once

#include "board/economy/ActiveBoostItemView.h"
#include "board/economy/BoostInventoryItemView.h"
#include "board/economy/BoostStoreItemView.h"
#include "board/economy/IBoostView.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Engine
{
class Transform;
}

namespace Engine::UI
{
class Button;
class ScrollRect;
class Text;
} // namespace Engine::UI

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util::Ads
{
class IInterstitialController;
class RewardedButtonLayoutSettings;
} // namespace Kestrix::Util::Ads

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game
{
class ActiveBoosts;
}

namespace Zoravel::Views
{

class IDoubleCurrencyView;

// The boost screen: what multiplies the income now (the running groups, the doubler or the
// upgrade, and the total), the inventory led by the free doubler row, and the boosts for sale. It
// rebuilds the store, the inventory and the running list on start and on each Show, and the
// inventory or the running list on their signals. A saved boost the game data does not know gets
// no row.
class BoostView final : public Kestrix::Views::AbstractQueuedView,
                        public IBoostView,
                        public Di::IInitializable,
                        public Di::IDisposable,
                        public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        BoostStoreItemView::Factory& storeRows;
        BoostInventoryItemView::Factory& inventoryRows;
        ActiveBoostItemView::Factory& runningRows;
        const Data::GameData& gameData;
        Di::SignalBus& signals;
        Kestrix::SaveData::ISaveManager& saveManager;
        Game::ActiveBoosts& activeBoosts;
        Di::Container& container;
        Kestrix::Util::Ads::IInterstitialController& interstitials;
        Kestrix::Util::Ads::RewardedButtonLayoutSettings& rewardedButtonLayouts;
        IDoubleCurrencyView& doubleCurrencyView;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                 Kestrix::Views::IViewDisplayManager&, BoostStoreItemView::Factory&, BoostInventoryItemView::Factory&,
                 ActiveBoostItemView::Factory&, const Data::GameData&, Di::SignalBus&,
                 Kestrix::SaveData::ISaveManager&, Game::ActiveBoosts&, Di::Container&,
                 Kestrix::Util::Ads::IInterstitialController&, Kestrix::Util::Ads::RewardedButtonLayoutSettings&,
                 IDoubleCurrencyView&>;
    void Construct(Services services);

    // Scene references.
    Engine::Ref<Engine::Transform> ActiveBoostsContent;
    Engine::Ref<Engine::Transform> BoostInventoryContent;
    Engine::Ref<Engine::Transform> BoostStoreContent;
    Engine::Ref<Engine::UI::Text> BoostAmountLabel;
    std::string PermHeartsIcon; // sprite id of the doubler rows
    // The template of the free doubler row; its first button queues the doubler offer.
    std::string FreeBoostItemPrefab;
    Engine::Ref<Engine::GameObject> ActiveBoostPanel;
    Engine::Ref<Engine::GameObject> NoBoosts;
    Engine::Ref<Engine::UI::ScrollRect> ActiveBoostsScrollView;
    Engine::Ref<Engine::UI::ScrollRect> BoostInventoryScrollView;
    Engine::Ref<Engine::UI::ScrollRect> BoostStoreScrollView;
    // Closes the screen, with the interstitial the pacing rules may allow.
    Engine::Ref<Engine::UI::Button> CloseButton;

    void Initialize() override;
    void Dispose() override;
    void Show() override;
    void ShowDoubleCurrencyView();
    void InsertInterstitialIfNecessaryAndHide();

    void RefreshBoostStoreContent();
    void RefreshBoostInventory();
    void RefreshActiveBoosts();

    void QueueForDisplay() override { AbstractQueuedView::QueueForDisplay(); }
    bool DestroyOnClose() const override { return AbstractQueuedView::DestroyOnClose(); }
    void SetDestroyOnClose(bool destroyOnClose) override { AbstractQueuedView::SetDestroyOnClose(destroyOnClose); }
    void Destroy() override { AbstractQueuedView::Destroy(); }

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void RebuildAll();
    void AddRunningRow(Game::StackedBoost group);
    static void Clear(Engine::Transform& list);
    static void Place(Engine::Component& row, Engine::Transform& list);

    std::optional<Services> services_;
    Engine::ScopedConnection inventoryUpdated_;
    Engine::ScopedConnection activeBoostsUpdated_;
    Engine::ScopedConnection freeRow_;
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::Views
