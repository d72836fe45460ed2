#pragma once

#include "core/views/AbstractQueuedView.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Uri.h"
#include "services/referrals/ReferralStatus.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class Device;
class GameObject;
namespace UI
{
class Button;
class InputField;
class Text;
} // namespace UI
} // namespace Engine

namespace Net
{
class IHttpClient;
}

namespace Services
{
class IClipboard;
class IShareSheet;
} // namespace Services

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Kestrix::DynamicLinks
{
class IDynamicLinkProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class CoreSettings;
class ISaveManager;
namespace Record
{
template <class T>
class ISaveManager;
}
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IServerSettings;
} // namespace Kestrix::Util

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game
{
class AnonymousLogin;
class ICurrencyTracker;
} // namespace Zoravel::Game

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Views
{

class ReferralViewCounterItem;
struct ReferralApi;

// The referral screen and the client of the referral web service. It fetches the player's own
// code and referral count (at most once in 10 minutes: at injection, on every resume and every
// deep link), claims a friend's code (typed in, or from a stored referral link), pays the one-off
// claim bonus and the prizes of the referral counts, shares the player's referral link, copies
// the code, and lights the referral red dot. A code claimed from a link is paid the next time the
// screen opens.
class ReferralCodeView final : public Kestrix::Views::AbstractQueuedView, public Di::IInjectable
{
public:
    using InjectConstruct = Di::Deps<
        Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&, Kestrix::Views::IViewDisplayManager&,
        Kestrix::DynamicLinks::IDynamicLinkProvider&, Game::AnonymousLogin&, Net::IHttpClient&, const ReferralApi&,
        Kestrix::SaveData::ISaveManager&, Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::CoreSettings>&,
        Kestrix::Util::IServerSettings&, Kestrix::Analytics::IAnalyticsProvider&, Game::ICurrencyTracker&,
        Commands::IShowFancyUnlockCommand&, const Data::GameData&, Kestrix::Localization::ILocalizedTextProvider&,
        Kestrix::Data::NotificationsData&, Kestrix::Util::IApplicationLifecycle&, ::Services::IShareSheet&,
        ::Services::IClipboard&, const Engine::Device&>;

    void Construct(Kestrix::Views::ISharedOverlayView& sharedOverlayView, Kestrix::Views::AudioClips& audioClips,
                   Kestrix::Views::IViewDisplayManager& viewDisplayManager,
                   Kestrix::DynamicLinks::IDynamicLinkProvider& links, Game::AnonymousLogin& login,
                   Net::IHttpClient& http, const ReferralApi& api, Kestrix::SaveData::ISaveManager& saveManager,
                   Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::CoreSettings>& coreSettings,
                   Kestrix::Util::IServerSettings& settings, Kestrix::Analytics::IAnalyticsProvider& analytics,
                   Game::ICurrencyTracker& wallet, Commands::IShowFancyUnlockCommand& celebration,
                   const Data::GameData& gameData, Kestrix::Localization::ILocalizedTextProvider& texts,
                   Kestrix::Data::NotificationsData& notifications, Kestrix::Util::IApplicationLifecycle& lifecycle,
                   ::Services::IShareSheet& shareSheet, ::Services::IClipboard& clipboard, const Engine::Device& device);

    // Parts of the scene.
    Engine::Ref<Engine::UI::Button> ReferButton;
    Engine::Ref<Engine::UI::Button> ShareButton;
    Engine::Ref<Engine::UI::Button> CopyButton;
    Engine::Ref<Engine::UI::Button> ClaimButton;
    Engine::Ref<Engine::UI::Button> CloseButton;
    Engine::Ref<Engine::UI::Button> InfoButton;
    Engine::Ref<Engine::UI::Button> CloseInfoButton;
    Engine::Ref<Engine::GameObject> InfoPanel;
    Engine::Ref<Engine::UI::InputField> InputReferralCode;
    Engine::Ref<Engine::UI::Text> ReferralCode;
    Engine::Ref<Engine::UI::Text> StatusTextLabel;
    Engine::Ref<Engine::UI::Text> ErrorTextLabel;
    Engine::Ref<Engine::UI::Text> InfoError;
    // Position n of the prize row is CounterItems[n - 1].
    std::vector<Engine::Ref<ReferralViewCounterItem>> CounterItems;

    // The status fetch and the claims of stored referral links; each runs on its own.
    Async::Task<void> FetchCode();
    Async::Task<void> CheckStoredLinks();
    // True when the service accepted the code. linkIndex: the stored link it came from.
    [[nodiscard]] Async::Task<bool> Validate(std::string code, std::optional<std::size_t> linkIndex);
    // The claim button: the typed code, paid at once when accepted.
    void ManualValidate();
    void GrantReward();
    // A tap on the reached prize of position n (from 1).
    void CollectReward(int position);
    void Share();
    void CopyToClipboard();
    void RefreshInfo();
    void UpdatePrizeStatus();
    void UpdateNotificationStatus();
    void SetError(const std::string& token);

    // A status has been fetched and a long referral link is known.
    bool IsReady() const { return lastStatus_.has_value() && dynamicLinkLong_.has_value(); }
    const std::optional<ReferralStatus>& Status() const { return lastStatus_; }
    // The gems of position n (from 1): the amount of the last threshold equal to n, else 0.
    int PrizeFor(int position);
    int PrizeLevel() const { return prizeLevel_; }
    // The link to share: none without a long link, else the short one when known.
    std::string LinkToShare() const;

    void Show() override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    struct Services
    {
        Kestrix::DynamicLinks::IDynamicLinkProvider& links;
        Game::AnonymousLogin& login;
        Net::IHttpClient& http;
        const ReferralApi& api;
        Kestrix::SaveData::ISaveManager& saveManager;
        Kestrix::SaveData::Record::ISaveManager<Kestrix::SaveData::CoreSettings>& coreSettings;
        Kestrix::Util::IServerSettings& settings;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Game::ICurrencyTracker& wallet;
        Commands::IShowFancyUnlockCommand& celebration;
        const Data::GameData& gameData;
        Kestrix::Localization::ILocalizedTextProvider& texts;
        Kestrix::Data::NotificationsData& notifications;
        ::Services::IShareSheet& shareSheet;
        ::Services::IClipboard& clipboard;
        const Engine::Device& device;
    };
    struct PrizeTable
    {
        std::vector<int> thresholds;
        std::vector<int> amounts;
    };

    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    // Waits for the sign-in, then its token; nullopt when the view went first.
    Async::Task<std::optional<std::string>> Token();
    void OnShortLink(const Engine::Uri& link);
    std::string OwnCode() const;
    std::vector<std::pair<std::string, std::string>> Telemetry(std::string value) const;
    std::string Text(const std::string& token) const;
    PrizeTable Prizes();
    void Celebrate(int gems);

    std::optional<Services> services_;
    bool awardClaimImmediately_ = false;
    int prizeLevel_ = 0;
    std::string lastError_;
    std::string lastErrorDetail_;
    Engine::DateTime lastFetch_ = Engine::DateTime::MinValue();
    std::optional<Engine::Uri> dynamicLinkLong_;
    std::optional<Engine::Uri> dynamicLinkShort_;
    std::optional<ReferralStatus> lastStatus_;
    Engine::DateTime lastShowTime_ = Engine::DateTime::MinValue();
    Engine::DateTime lastErrorTime_ = Engine::DateTime::MinValue();
    bool warnedShortAmounts_ = false;
    Engine::ScopedConnection shortLink_;
    Engine::ScopedConnection deepLink_;
    Engine::ScopedConnection paused_;
    std::vector<Engine::ScopedConnection> buttons_;
    // A request that outlives the view ends without touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Zoravel::Views
