#pragma once

#include "core/util/ads/AdSignals.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "progression/daily/BonusBox.h"

#include <optional>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class IRandomSource;
}

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Data
{
struct DailyBonusSettings;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Kestrix::Util::DailyBonus
{
class DailyBonusAwarder;
}

namespace Kestrix::Views
{
class IPurchasesView;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
}

namespace Zoravel::Views
{

class IDailyBonusCelebration;

// The pick-a-card daily bonus: up to nine face-down cards dealt from the daily bonus settings.
// The pick stamps the bonus time at once; the claim grants the prize. After the first claim one
// more deal may be had for a rewarded advert or gems; the second claim's celebration closes it.
class DailyBonusView final : public Kestrix::Views::AbstractQueuedView, public Di::IInjectable
{
public:
    static constexpr int CardCount = 9;
    static constexpr int Columns = 3;
    static constexpr float MissedFlipDelay = 1.0f;
    static constexpr float MissedFlipStep = 0.15f;

    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        Kestrix::SaveData::ISaveManager& saveManager;
        IDailyBonusCelebration& celebration;
        BonusBox::Factory& boxFactory;
        const Kestrix::Data::DailyBonusSettings& bonusSettings;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Game::ICurrencyTracker& wallet;
        std::vector<Kestrix::Util::DailyBonus::DailyBonusAwarder*> awarders;
        Kestrix::Util::IServerSettings& serverSettings;
        Kestrix::Views::IPurchasesView& purchasesView;
        const Kestrix::Util::NumberFormatter& numberFormatter;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        Di::SignalBus& signals;
        Engine::IRandomSource& random;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                 Kestrix::Views::IViewDisplayManager&, Kestrix::SaveData::ISaveManager&, IDailyBonusCelebration&,
                 BonusBox::Factory&, const Kestrix::Data::DailyBonusSettings&, Kestrix::Analytics::IAnalyticsProvider&,
                 Game::ICurrencyTracker&, std::vector<Kestrix::Util::DailyBonus::DailyBonusAwarder*>,
                 Kestrix::Util::IServerSettings&, Kestrix::Views::IPurchasesView&,
                 const Kestrix::Util::NumberFormatter&, const Kestrix::Localization::ILocalizedTextProvider&,
                 Di::SignalBus&, Engine::IRandomSource&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::GameObject> GridParent;
    Engine::Ref<Engine::UI::Button> claimButton;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::GameObject> anotherGift;
    Engine::Ref<Engine::UI::Button> anotherGiftButtonVideo;
    Engine::Ref<Engine::UI::Button> anotherGiftButtonGem;
    Engine::Ref<Engine::UI::Text> gemCostLabel;
    int size = 140;
    int spacing = 40;

    void Show() override;
    void Hide() override;
    void Claim();
    void AnotherGift();
    void AnotherGiftGems();
    void SelectionMade();
    void RevealFinished(BonusBox& selectedBox);
    // Makes the one-more-deal buttons usable again.
    void RewardClosed();
    BonusBox* SelectedBox() const;
    const std::vector<Engine::Ref<BonusBox>>& Boxes() const { return boxes_; }
    int GiftsClaimed() const { return giftsClaimed_; }

    // The now of the device's clock is later than the world's last pick plus the interval.
    bool BonusAvailable() const;
    // The local position of card k: three columns, three rows, around the grid's centre.
    static Engine::Vector3 CardPosition(int k, int size, int spacing);

protected:
    void Start() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;

    void ShowCards();
    void DestroyCards();
    void DoAnotherGift();
    void OnVideoCompleted(const AdSignals::VideoCompleted& completed);
    void SetAnotherGiftEnabled(bool enabled);
    void ClaimComplete();
    void LogEvent(const char* name);

    std::optional<Services> services_;
    int giftsClaimed_ = 0;
    std::vector<Engine::Ref<BonusBox>> boxes_;
    Engine::ScopedConnection videoCompleted_;
    Engine::ScopedConnection celebrationHidden_;
    Engine::ScopedConnection claim_;
    Engine::ScopedConnection video_;
    Engine::ScopedConnection gems_;
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::Views
