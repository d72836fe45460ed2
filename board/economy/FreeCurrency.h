#pragma once

#include "board/economy/FreeCurrencyOffer.h"
#include "core/util/ads/AdPlacementType.h"
#include "core/util/ads/AdSignals.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class IRandomSource;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Views
{
class IFreeCurrencyView;
}

namespace Zoravel::Game
{

class ICurrencyGranter;
class ICurrencyTracker;

// Free hearts or gems for a rewarded advert, by the remote offer table: it parses the table (on
// start and every settings update), draws the next offer's kind and amount, runs the advert and
// pays the reward. Gem offers are drawn only while the gem balance is below the remote ceiling;
// hearts are the fallback, so a table without a hearts item offers nothing.
class FreeCurrency final : public Di::IInitializable
{
public:
    using Type = FreeCurrencyType;
    using FreeCurrencyOffer = Game::FreeCurrencyOffer;

    struct FreeCurrencyItemData
    {
        Type type = Type::None;
        float minVal = 0.0f;
        float midVal = 0.0f;
        float maxVal = 0.0f;
        float chance = 0.0f;
        float midChance = 0.0f;
        float value = 0.0f; // the last drawn raw value
    };

    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, Di::SignalBus&, ICurrencyGranter&,
                            Views::IFreeCurrencyView&, ICurrencyTracker&,
                            Kestrix::Analytics::IAnalyticsProvider&, Engine::IRandomSource&>;

    FreeCurrency(Kestrix::Util::IServerSettings& settings, Di::SignalBus& signals, ICurrencyGranter& granter,
                 Views::IFreeCurrencyView& view, ICurrencyTracker& wallet,
                 Kestrix::Analytics::IAnalyticsProvider& analytics, Engine::IRandomSource& random);
    ~FreeCurrency() override;

    void Initialize() override;
    // The switch is on and the table holds a hearts item.
    bool Available() const;
    void NextAward();
    const std::shared_ptr<FreeCurrencyOffer>& CurrentOffer() const { return activeOffer_; }
    void Show(const std::shared_ptr<FreeCurrencyOffer>& offer);
    void Invoke(const std::shared_ptr<FreeCurrencyOffer>& offer);
    void Decline(const std::shared_ptr<FreeCurrencyOffer>& offer);
    void ResetAward() { activeOffer_.reset(); }
    void AdCancelled() {}
    float GetCurrencyValue(Type type, float value);

    const std::vector<FreeCurrencyItemData>& ConfiguredItems() const { return configuredItems_; }
    // Rebuilds the items from the remote table.
    void Refresh();

private:
    using AdSignals = Kestrix::Util::Ads::Mediation::AdSignals;

    static FreeCurrencyItemData ParseItem(std::string_view text);
    std::shared_ptr<FreeCurrencyOffer> GenerateOffer(FreeCurrencyItemData& item);
    static Kestrix::Util::Ads::AdPlacementType Placement(Type type);
    void OnVideoCompleted(const AdSignals::VideoCompleted& completed);
    void AdCompleted();
    void Report(const char* event, const FreeCurrencyOffer& offer);

    Kestrix::Util::IServerSettings& settings_;
    Di::SignalBus& signals_;
    ICurrencyGranter& granter_;
    Views::IFreeCurrencyView& view_;
    ICurrencyTracker& wallet_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Engine::IRandomSource& random_;

    std::vector<FreeCurrencyItemData> configuredItems_;
    std::shared_ptr<FreeCurrencyOffer> activeOffer_;
    std::shared_ptr<FreeCurrencyOffer::Link> link_;
    Engine::ScopedConnection settingsUpdated_;
    // Held only while an accepted offer's advert is awaited; ends with the scene.
    Engine::ScopedConnection videoCompleted_;
};

} // namespace Zoravel::Game
