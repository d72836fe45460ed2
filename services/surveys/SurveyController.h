#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Uri.h"
#include "platform/timer/Timer.h"
#include "services/surveys/JsonSurveyData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Application;
}

namespace Timers
{
class TimerManager;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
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

namespace Kestrix::Storage
{
class ICloudStore;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IExceptionHandler;
class IServerSettings;
} // namespace Kestrix::Util

namespace Kestrix::Views
{
class ITabManager;
class SurveyView;
} // namespace Kestrix::Views

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game
{
class ICurrencyTracker;
class IExperienceTracker;
} // namespace Zoravel::Game


namespace Kestrix::Survey
{

// Offers the player one survey at a time and pays it in gems: downloads the survey list through
// the cloud store, keeps its pictures on the device, picks the survey to offer, opens the survey
// screen and shows the survey side tab while the survey is open, and closes the survey on
// completion, refusal or expiry. It also pays the external survey whose completion comes back as
// a deep link with an encrypted token.
class SurveyController final : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr std::string_view NumQuestionsToken = "#QTotal#";
    static constexpr std::string_view QuestionNumberToken = "#Q#";
    static constexpr std::string_view GemRewardToken = "#Gems#";
    // Cached pictures larger than this on a side are not shown.
    static constexpr int MaxImageSide = 4096;

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject =
        Di::Deps<Analytics::IAnalyticsProvider&, Storage::ICloudStore&, SaveData::ISaveManager&, Util::IServerSettings&,
                 Util::IApplicationLifecycle&, Zoravel::Game::IExperienceTracker&, Views::SurveyView&,
                 Zoravel::Game::ICurrencyTracker&, Zoravel::Game::FancyUnlockView::Pool&,
                 const Zoravel::Data::GameData&, Localization::ILocalizedTextProvider&, Util::IExceptionHandler&,
                 Views::ITabManager&, DynamicLinks::IDynamicLinkProvider&,
                 SaveData::Record::ISaveManager<SaveData::CoreSettings>&, Timers::TimerManager&, Engine::Application&>;

    SurveyController(Analytics::IAnalyticsProvider& analytics, Storage::ICloudStore& cloudStore,
                     SaveData::ISaveManager& saveManager, Util::IServerSettings& settings,
                     Util::IApplicationLifecycle& lifecycle, Zoravel::Game::IExperienceTracker& experience,
                     Views::SurveyView& surveyView, Zoravel::Game::ICurrencyTracker& wallet,
                     Zoravel::Game::FancyUnlockView::Pool& celebrations, const Zoravel::Data::GameData& gameData,
                     Localization::ILocalizedTextProvider& texts, Util::IExceptionHandler& exceptionHandler,
                     Views::ITabManager& tabManager, DynamicLinks::IDynamicLinkProvider& links,
                     SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings, Timers::TimerManager& timers,
                     Engine::Application& application);
    ~SurveyController() override;

    void Initialize() override;
    void Dispose() override;

    [[nodiscard]] Async::Task<void> RefreshAll();
    [[nodiscard]] Async::Task<void> RefreshNow();
    [[nodiscard]] Async::Task<void> XpLevelUp(int level);
    void ClickTab();

    void SurveyCompleted(Data::JsonSurveyData& survey);
    void DeclineSurvey(Data::JsonSurveyData& survey);
    // The picture of a cached image, made once per URL; none for an empty URL or a file that is
    // missing, does not decode or is larger than MaxImageSide on a side (such a file is deleted,
    // so the next refresh downloads it anew).
    Engine::SpritePtr GetImage(const std::string& url);
    // Opens an external survey in the browser.
    void OpenUrl(const std::string& url);
    // The player's survey identity in its 36-character form.
    std::string PlayerSurveyId() const;

    void EndSurvey(const std::string& surveyId = {});
    void GrantReward(int gems, const std::string& surveyId);
    void CheckForLinks(const Engine::Uri& uri);

    Engine::DateTime LastRefresh = Engine::DateTime::MinValue();
    // The survey offered, once a refresh has picked one.
    const Data::JsonSurveyData* SurveyData() const { return surveyData_.get(); }
    const std::string& CachePath() const { return cachePath_; }

private:
    struct Services
    {
        Analytics::IAnalyticsProvider& analytics;
        Storage::ICloudStore& cloudStore;
        SaveData::ISaveManager& saveManager;
        Util::IServerSettings& settings;
        Util::IApplicationLifecycle& lifecycle;
        Zoravel::Game::IExperienceTracker& experience;
        Views::SurveyView& surveyView;
        Zoravel::Game::ICurrencyTracker& wallet;
        Zoravel::Game::FancyUnlockView::Pool& celebrations;
        const Zoravel::Data::GameData& gameData;
        Localization::ILocalizedTextProvider& texts;
        Util::IExceptionHandler& exceptionHandler;
        Views::ITabManager& tabManager;
        DynamicLinks::IDynamicLinkProvider& links;
        SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings;
        Timers::TimerManager& timers;
        Engine::Application& application;
    };

    Async::Task<void> Start();
    void Subscribe();
    Async::Task<std::vector<std::shared_ptr<Data::JsonSurveyData>>> Download(std::string url);
    Async::Task<void> DownloadImages(const std::vector<std::shared_ptr<Data::JsonSurveyData>>& surveys);
    std::vector<Data::JsonSurveyData*> Queue(const std::vector<std::shared_ptr<Data::JsonSurveyData>>& surveys) const;
    void CheckActive(const std::vector<std::shared_ptr<Data::JsonSurveyData>>& surveys);
    void CloseSurvey();
    void CheckTab();
    void CheckExpiry();
    void ShowView();
    void ScanStoredLinks();
    void ProcessLink(std::size_t index, const std::string& token);

    Services s_;
    std::string cachePath_;
    std::shared_ptr<Data::JsonSurveyData> surveyData_;
    std::map<std::string, Engine::SpritePtr, std::less<>> loadedTextures_;
    std::vector<Engine::ScopedConnection> subscriptions_;
    Timers::Timer expiryTimer_;
    Engine::Random random_;
    bool subscribed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::Survey
