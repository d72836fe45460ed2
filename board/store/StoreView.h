#pragma once

#include "board/store/IStoreView.h"
#include "board/store/StoreItemView.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <utility>
#include <vector>

namespace Di
{
class SignalBus;
}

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

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
class ITimeProvider;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Zoravel::Data
{
struct AnimalData;
class GameData;
class IAnimalSet;
} // namespace Zoravel::Data

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Zoravel::Game
{
class IExperienceTracker;
class ISnapGrid;
class ITileSpawner;
} // namespace Zoravel::Game

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Kestrix::Util::Ads
{
class IInterstitialController;
class RewardedButtonLayoutSettings;
}

namespace Kestrix::Views
{

class ShopBuyCommand;
class ShopFreeItemCommand;
class ShopGemsItemCommand;

// The animal store of the open world: one row per animal above the bundle level, sold for
// hearts at a price rising with each purchase, the two just below the highest discovered animal
// for gems, one now and then for an advert, and a free special delivery every few hours.
class StoreView final : public AbstractQueuedView, public IStoreView, public Di::IInjectable
{
public:
    struct Services
    {
        AbstractView::Services view;
        SaveData::ISaveManager& saveManager;
        const Util::IServerSettings& serverSettings;
        const Zoravel::Debugging::DebugSettings& debugSettings;
        const Zoravel::Data::GameData& gameData;
        Zoravel::Data::IAnimalSet& animals;
        Zoravel::Game::ITileSpawner& tileSpawner;
        Zoravel::Game::ISnapGrid& board;
        Zoravel::Game::IExperienceTracker& experience;
        Analytics::IAnalyticsProvider& analytics;
        Zoravel::SessionData::IPlayerSessionData& sessionData;
        const Util::NumberFormatter& numberFormatter;
        const Util::ITimeProvider& time;
        Di::SignalBus& signals;
        StoreItemView::Pool& rows;
        ShopBuyCommand& buyCommand;
        ShopFreeItemCommand& freeCommand;
        ShopGemsItemCommand& gemsCommand;
        const Kestrix::Util::Ads::RewardedButtonLayoutSettings& buttonLayouts;
        Util::Ads::IInterstitialController& interstitials;
    };
    using InjectConstruct =
        Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&, SaveData::ISaveManager&,
                 const Util::IServerSettings&, const Zoravel::Debugging::DebugSettings&,
                 const Zoravel::Data::GameData&, Zoravel::Data::IAnimalSet&, Zoravel::Game::ITileSpawner&,
                 Zoravel::Game::ISnapGrid&, Zoravel::Game::IExperienceTracker&, Analytics::IAnalyticsProvider&,
                 Zoravel::SessionData::IPlayerSessionData&, const Util::NumberFormatter&,
                 const Util::ITimeProvider&, Di::SignalBus&, StoreItemView::Pool&, ShopBuyCommand&,
                 ShopFreeItemCommand&, ShopGemsItemCommand&, const Kestrix::Util::Ads::RewardedButtonLayoutSettings&,
                 Util::Ads::IInterstitialController&>;
    void Construct(Services services);

    // Set by the scene; SpecialOn and SpecialOff may be absent.
    Engine::Ref<Engine::Transform> ScrollViewContainer;
    Engine::Ref<Engine::UI::Button> CloseButton;
    Engine::Ref<Engine::UI::Button> SpecialDeliveryButton;
    Engine::Ref<Engine::GameObject> SpacePanel;
    Engine::Ref<Engine::GameObject> SpecialOn;
    Engine::Ref<Engine::GameObject> SpecialOff;
    Engine::Ref<Engine::UI::Text> SpecialCountdown;
    Engine::Ref<Engine::GameObject> UnlockSpaceButton;

    // Rebuilds the rows, counts the visit and shows the store.
    void Show() override;
    void Refresh();
    void Update() override;
    Engine::Sink<> OnUpdate() override { return onUpdate_; }

    // The click handlers of the rows.
    void HandleBuyClick(const Zoravel::Data::AnimalData& animal, StoreItemView& row);
    void HandleFreeClick(const Zoravel::Data::AnimalData& animal, StoreItemView& row);
    void HandleGemsClick(const Zoravel::Data::AnimalData& animal);
    void HandleUnlockItem(const Zoravel::Data::AnimalData& animal);
    void SpecialDelivery();

    // The rows in level order (the store's items).
    const std::vector<std::pair<const Zoravel::Data::AnimalData*, StoreItemView*>>& items() const
    {
        return items_;
    }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    void LoadItemsFromGameData();
    void UpdatePurchaseAvailability();
    void ApplyLockStatus(StoreItemView& row) const;
    void ApplyFreeStatus(StoreItemView& row) const;
    void ApplyGemStatus(const Zoravel::Data::AnimalData& animal, StoreItemView& row) const;
    void ApplyAllStatus();
    void UpdateSpecialDelivery();
    void OnUnlockVideoCompleted(bool granted);
    void HookButtons();

    std::optional<Services> services_;
    std::vector<std::pair<const Zoravel::Data::AnimalData*, StoreItemView*>> items_;
    std::vector<Engine::ScopedConnection> rowClicks_;
    const Zoravel::Data::AnimalData* unlockingData_ = nullptr;
    Engine::ScopedConnection unlockAnswer_;
    Engine::ScopedConnection close_;
    Engine::ScopedConnection special_;
    // The countdown's last shown second, so the text changes once a second.
    long long shownCountdown_ = -1;
    Engine::Event<> onUpdate_;
};

} // namespace Kestrix::Views
