/*
 * Runs the remote surveys for one player: it fetches the list, picks a survey, shows its tab, pays
 * for completed ones and closes them. Initialize starts a first refresh and, once that has ended,
 * subscribes to the events that cause later refreshes and checks. The player's settings hold the
 * lasting state (active, shown and completed ids, start and end dates), while surveyData_ holds
 * the survey loaded in this scene. The ways a survey ends meet in CloseSurvey. Reward links take a
 * separate path through ProcessLink but are paid by the same GrantReward.
 */
#include "services/surveys/SurveyController.h"

#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/DynamicLinkData.h"
#include "core/data/GameData.h"
#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/dynamiclinks/StoredLinks.h"
#include "core/save/CoreSettings.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/SavePath.h"
#include "core/save/record/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/storage/CacheFileName.h"
#include "core/storage/ICloudStore.h"
#include "core/storage/UrlForLog.h"
#include "core/util/errors/IExceptionHandler.h"
#include "core/util/images/ImageUtils.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "core/views/tabs/ITabManager.h"
#include "platform/async/Yield.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Serializer.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Aes256Ecb.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/timer/TimerManager.h"
#include "services/surveys/SurveyTokenDecrypter.h"
#include "services/surveys/SurveyView.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace Kestrix::Survey
{
namespace
{

using DynamicLinks::LinkStatus;
using SurveyList = std::vector<std::shared_ptr<Data::JsonSurveyData>>;

// Refreshes closer together than this are dropped, such as several quick returns to the game;
// RefreshNow gets round it.
const Engine::TimeSpan RefreshGuard = Engine::TimeSpan::FromMinutes(1);
// Progress must be greater than this, so 6 is the first value that lets a refresh go on.
constexpr int TutorialDone = 5;
// The survey screen waits behind everything else in the display queue.
constexpr int LowestPriority = INT_MIN;

// Overwrites the value of an existing key in place and appends a new one, so one parameter list
// can be reused for a row of events without collecting duplicate keys.
void Set(Analytics::AnalyticsParameters& parameters, const std::string& key, std::string value)
{
    for (auto& [name, current] : parameters)
        if (name == key)
        {
            current = std::move(value);
            return;
        }
    parameters.emplace_back(key, std::move(value));
}

bool Contains(const std::vector<std::string>& list, std::string_view value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Only stores the services and names the cache folder. The folder is created by DownloadImages,
// and no refresh runs before Initialize.
SurveyController::SurveyController(
    Analytics::IAnalyticsProvider& analytics, Storage::ICloudStore& cloudStore, SaveData::ISaveManager& saveManager,
    Util::IServerSettings& settings, Util::IApplicationLifecycle& lifecycle, Zoravel::Game::IExperienceTracker& experience,
    Views::SurveyView& surveyView, Zoravel::Game::ICurrencyTracker& wallet,
    Zoravel::Game::FancyUnlockView::Pool& celebrations, const Zoravel::Data::GameData& gameData,
    Localization::ILocalizedTextProvider& texts, Util::IExceptionHandler& exceptionHandler, Views::ITabManager& tabManager,
    DynamicLinks::IDynamicLinkProvider& links, SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
    Timers::TimerManager& timers, Engine::Application& application)
    : s_{analytics,  cloudStore, saveManager,      settings,   lifecycle, experience,   surveyView, wallet, celebrations,
         gameData,   texts,      exceptionHandler, tabManager, links,     coreSettings, timers,     application},
      cachePath_((std::filesystem::path(SaveData::SavePath::Get()) / "surveyCache").string())
{
    // The screen and the controller call each other; the screen gets the controller from here.
    surveyView.SetController(*this);
}

SurveyController::~SurveyController() = default;

void SurveyController::Initialize()
{
    // The task is detached, so Initialize returns while the first refresh may still be waiting for
    // analytics or the tutorial.
    Start().Forget();
}

Async::Task<void> SurveyController::Start()
{
    // Dispose resets alive_, which makes this weak pointer expire. Coroutines here keep such a
    // copy and test it after each wait, before they touch a member again.
    const std::weak_ptr<int> alive = alive_;
    // However the first refresh ends, the links, the tab and the expiry are watched.
    try
    {
        co_await RefreshAll();
    }
    catch (const std::exception& failure)
    {
        if (!alive.expired())
            Engine::Debug::LogError(std::string("SurveyController start: ") + failure.what());
    }
    // Reached only when the first refresh has ended, and that refresh waits for the tutorial.
    // Until then neither links nor the expiry are watched.
    if (!alive.expired())
        Subscribe();
}

void SurveyController::Subscribe()
{
    // A second run would register every handler twice, so one level-up or tab click would count
    // double.
    if (subscribed_)
        return;
    subscribed_ = true;
    subscriptions_.emplace_back(s_.links.OnDeepLink().Add([this](const Engine::Uri& uri) { CheckForLinks(uri); }));
    subscriptions_.emplace_back(
        s_.saveManager.OnPlayerSettingsChanged().Add([this](SaveData::IPlayerSettings&) { CheckTab(); }));
    subscriptions_.emplace_back(s_.lifecycle.OnApplicationPaused().Add(
        [this](bool paused)
        {
            if (!paused)
                RefreshAll().Forget();
        }));
    // A new level can meet a survey's xpLevel requirement, so this refresh must not be lost to the
    // one-minute guard.
    subscriptions_.emplace_back(s_.experience.OnLevelUp().Add([this](int) { RefreshNow().Forget(); }));
    s_.tabManager.AddClickHandler(Views::TabId::Survey, [this] { ClickTab(); });
    expiryTimer_ = s_.timers.Register(1.0f, [this] { CheckExpiry(); }, {.looped = true});
    // The return link that opened the game came before this scene listened: it is read now, not
    // left waiting for another link.
    ScanStoredLinks();
}

void SurveyController::Dispose()
{
    // Comes first, so that a coroutine resuming from here on sees the controller as gone and
    // stops.
    alive_.reset();
    subscriptions_.clear();
    // The tab's click handler goes with the tab strip, which ends with this scene.
    expiryTimer_.Cancel();
}

Async::Task<void> SurveyController::RefreshNow()
{
    // Puts the last refresh so far back that the guard lets the next one pass. The cooldown after
    // an ended survey still applies.
    LastRefresh = Engine::DateTime::MinValue();
    co_await RefreshAll();
}

Async::Task<void> SurveyController::XpLevelUp(int)
{
    co_await RefreshAll();
}

// Works in stages: wait until the game is ready, apply the guard and the cooldown, fetch and
// prepare the list, then resume the active survey or start the first one in the queue. Any stage
// may end the refresh early and leave the tab as it is.
Async::Task<void> SurveyController::RefreshAll()
{
    const std::weak_ptr<int> alive = alive_;
    Engine::Debug::Log("SurveyController.RefreshAll");
    // One wait each, checked every frame, rather than a new suspension every frame.
    Analytics::IAnalyticsProvider* analytics = &s_.analytics;
    // The condition also turns true when the controller is gone, otherwise a wait begun before
    // Dispose could go on without end. It captures the service's pointer instead of this, and
    // follows it only while alive holds.
    const Async::WaitUntil analyticsReady([alive, analytics] { return alive.expired() || analytics->IsReady(); });
    co_await analyticsReady;
    if (alive.expired())
        co_return;
    Engine::Debug::Log("SurveyController AnalyticsIsReady");
    SaveData::ISaveManager* saveManager = &s_.saveManager;
    const Async::WaitUntil tutorialDone(
        [alive, saveManager] { return alive.expired() || saveManager->PlayerData().TutorialProgress > TutorialDone; });
    co_await tutorialDone;
    if (alive.expired())
        co_return;

    // Tested after the waits on purpose: several calls may have piled up during the tutorial, and
    // the first one through makes the others return here.
    const Engine::DateTime now = Engine::DateTime::Now();
    if (now - LastRefresh < RefreshGuard)
        co_return;
    Engine::Debug::Log("SurveyController Cooldown");
    // Set before the download, so a failed attempt also counts and is not repeated within the
    // minute.
    LastRefresh = now;

    SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    // With a cooldown of 24 hours, a survey closed at 10:00 keeps new refreshes out until 10:00
    // the next day.
    if (now - player.SurveyEndDate < Engine::TimeSpan::FromHours(s_.settings.SurveyCooldownHours()))
        co_return;
    const std::string url = s_.settings.SurveyConfigUrl();
    Engine::Debug::Log("SurveyController Url " + Storage::UrlForLog(url));
    if (url.empty())
        co_return;

    // Shared pointers, because the chosen survey lives on in surveyData_ after this list is gone.
    // The raw pointers in queue are good only as long as surveys is.
    SurveyList surveys;
    std::vector<Data::JsonSurveyData*> queue;
    bool parsed = false;
    // The failure is kept and handled below, after the alive check, since logging it uses the
    // controller's services.
    std::exception_ptr failure;
    try
    {
        Engine::Debug::Log("SurveyController GetBytes");
        const std::vector<std::uint8_t> bytes = co_await s_.cloudStore.GetBytes(url);
        if (alive.expired())
            co_return;
        Engine::Debug::Log("SurveyController Parse Json");
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::vector<Data::JsonSurveyData> read;
        std::string error;
        if (!Json::ReadInto(text, read, error))
            throw std::runtime_error("the survey list could not be read: " + (error.empty() ? "it is empty" : error));
        // Moved one at a time, as the type cannot be copied.
        for (Data::JsonSurveyData& survey : read)
            surveys.push_back(std::make_shared<Data::JsonSurveyData>(std::move(survey)));
        // Set as soon as the ids are known. A later failure, in a question or a picture, still
        // leaves a list that CheckActive can judge by.
        parsed = true;
        // Must come before the pictures and the queue, which both read Questions(), empty until
        // this call. A question without answers throws here and ends the refresh for the whole
        // list.
        for (const auto& survey : surveys)
            survey->RandomizeIfNeeded(s_.saveManager.Settings(), random_);
        co_await DownloadImages(surveys);
        if (alive.expired())
            co_return;
        queue = Queue(surveys);
    }
    catch (const std::exception&)
    {
        failure = std::current_exception();
    }
    if (alive.expired())
        co_return;
    if (failure)
    {
        try
        {
            std::rethrow_exception(failure);
        }
        catch (const std::exception& error)
        {
            Engine::Debug::LogError("SurveyJsonRetrieval " + Storage::UrlForLog(url) + " " + error.what());
            s_.exceptionHandler.LogException("SurveyJsonRetrieval " + Storage::UrlForLog(url), error);
        }
        // Without a parsed list surveys would be empty, and CheckActive would take a failed
        // download for the removal of the player's active survey.
        if (parsed)
            CheckActive(surveys);
        co_return;
    }

    if (queue.empty() && player.ActiveSurveyId.empty())
        co_return;
    CheckActive(surveys);

    std::shared_ptr<Data::JsonSurveyData> chosen;
    // The id is read again because CheckActive may just have cleared it. In that case the refresh
    // goes on to start a new survey, if the queue has one.
    if (player.ActiveSurveyId.empty())
    {
        if (queue.empty())
            co_return;
        // The queue holds raw pointers, so the matching shared pointer is looked up to share
        // ownership.
        for (const auto& survey : surveys)
            if (survey.get() == queue.front())
                chosen = survey;
    }
    else
    {
        // An active survey is taken from the full list, not the queue, so it stays with the player
        // even if it no longer passes the queue's filter.
        for (const auto& survey : surveys)
            if (survey->SurveyId() == player.ActiveSurveyId)
                chosen = survey;
    }
    if (!chosen)
        co_return;
    surveyData_ = chosen;

    if (!surveyData_->IconImageUrl().empty())
        s_.tabManager.SetTabImage(Views::TabId::Survey, GetImage(surveyData_->IconImageUrl()));

    // Still empty means the survey is new to the player. It is recorded as active and shown, and
    // saved at once, so that a restart resumes it instead of starting it again. Only here does the
    // screen come up by itself; a resumed survey waits for a click on the tab.
    if (player.ActiveSurveyId.empty())
    {
        Engine::Debug::Log("SurveyController SurveyStart");
        s_.analytics.LogEvent("SurveyStart", {{"Reason", surveyData_->SurveyId()}});
        player.SurveyStartDate = Engine::DateTime::Now();
        player.ActiveSurveyId = surveyData_->SurveyId();
        player.ShownSurveyIds[surveyData_->SurveyId()] = Engine::DateTime::Now();
        s_.saveManager.RequestSaveSettings();
        s_.saveManager.ForceSave();
        s_.surveyView.SetPriority(LowestPriority);
        s_.surveyView.gameObject().SetActive(true);
        s_.surveyView.QueueForDisplay();
    }

    // Runs for new and resumed surveys alike, so the screen gets its data in every scene.
    // SurveyActive is likewise logged on each refresh that gets this far, SurveyStart only when a
    // survey begins.
    s_.surveyView.StartSurvey(surveyData_);
    Engine::Debug::Log("SurveyController SurveyActive");
    s_.analytics.LogEvent("SurveyActive", {{"Reason", surveyData_->SurveyId()}});

    // A survey begun Monday at 09:00 with 48 hours shows its tab until Wednesday at 09:00; after
    // that CheckExpiry ends it.
    if (player.SurveyStartDate.AddHours(surveyData_->AvailabilityInHours()) >= Engine::DateTime::Now())
        s_.tabManager.ShowTab(Views::TabId::Survey);
}

// Lists the surveys the player may start, best first. The pointers belong to surveys, which must
// outlive the result.
std::vector<Data::JsonSurveyData*> SurveyController::Queue(const SurveyList& surveys) const
{
    std::vector<Data::JsonSurveyData*> queue;
    for (const auto& survey : surveys)
        queue.push_back(survey.get());
    // Lower numbers come first, so priority 1 beats 5. The stable sort keeps the list's own order
    // among equals.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const Data::JsonSurveyData* a, const Data::JsonSurveyData* b) { return a->Priority() < b->Priority(); });
    const SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    const Localization::Language language = Localization::LocalizedTextProvider::CurrentLanguage();
    std::erase_if(queue,
                  [&](const Data::JsonSurveyData* survey)
                  {
                      const bool allowed = !survey->Requirements() || survey->Requirements()->ConditionsMet(player);
                      // Starting a survey also records it as shown, so the active one has to be
                      // exempted or it would rule itself out.
                      const bool fresh = survey->SurveyId() == player.ActiveSurveyId ||
                                         !player.ShownSurveyIds.contains(survey->SurveyId());
                      // Counts the questions left after preparation. A survey whose questions were
                      // all filtered out for this player remains only if it has a redirect.
                      const bool content = !survey->Questions().empty() || !survey->Redirect().empty();
                      return !(allowed && fresh && content && survey->TargetLanguage() == language);
                  });
    return queue;
}

// Ends the active survey when the list no longer names it. An empty list names none, so this may
// be called only with a list that was really read.
void SurveyController::CheckActive(const SurveyList& surveys)
{
    const std::string& active = s_.saveManager.Settings().ActiveSurveyId;
    if (active.empty())
        return;
    const bool listed = std::any_of(surveys.begin(), surveys.end(),
                                    [&](const auto& survey) { return survey->SurveyId() == active; });
    if (!listed)
        EndSurvey();
}

// Fetches the pictures of every survey in the list, one after another, so that GetImage can later
// work from disk alone. A failure is thrown to RefreshAll, but files already stored stay, and the
// next refresh carries on from there.
Async::Task<void> SurveyController::DownloadImages(const SurveyList& surveys)
{
    const std::weak_ptr<int> alive = alive_;
    std::vector<std::string> urls;
    auto add = [&urls](const std::string& url)
    {
        if (!url.empty())
            urls.push_back(url);
    };
    for (const auto& survey : surveys)
    {
        add(survey->HeaderImageUrl());
        add(survey->IconImageUrl());
        for (const Data::JsonSurveyQuestion* question : survey->Questions())
        {
            add(question->HeaderImageUrl());
            for (const Data::JsonSurveyAnswer* answer : question->Answers())
                add(answer->IconUrl());
        }
    }
    for (const std::string& url : urls)
    {
        std::filesystem::create_directories(cachePath_);
        const std::filesystem::path file = std::filesystem::path(cachePath_) / Storage::CacheFileName(url);
        // The file name depends on the address alone, so a cached picture is not fetched again
        // even if its content changes on the server. An address listed twice is also caught here
        // the second time.
        if (std::filesystem::exists(file))
        {
            Engine::Debug::Log("Found cached image " + file.string());
            continue;
        }
        Engine::Debug::Log("Fetch from cloud storage " + Storage::UrlForLog(url));
        const std::vector<std::uint8_t> bytes = co_await s_.cloudStore.GetBytes(url);
        if (alive.expired())
            co_return;
        // Written whole through a temporary file, so a cut-short write is never taken for a picture.
        const std::filesystem::path partial = file.string() + ".part";
        {
            // The inner block closes the stream before the file is renamed.
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out)
                throw std::runtime_error("The survey picture could not be written to " + file.string());
        }
        std::filesystem::rename(partial, file);
    }
}

// Loads a picture from the cache folder without ever downloading, and returns null when it can't
// be shown. Loaded sprites are remembered by address; failures are not, so a later call tries the
// file again.
Engine::SpritePtr SurveyController::GetImage(const std::string& url)
{
    if (url.empty())
        return nullptr;
    if (const auto known = loadedTextures_.find(url); known != loadedTextures_.end())
        return known->second;
    const std::filesystem::path file = std::filesystem::path(cachePath_) / Storage::CacheFileName(url);
    Engine::SpritePtr sprite;
    try
    {
        const Engine::Vector2 size = Util::ImageUtils::GetDimensions(file);
        const int width = static_cast<int>(size.x);
        const int height = static_cast<int>(size.y);
        // Checked before the texture is created, since its size is taken from these numbers. A
        // side of exactly MaxImageSide still passes.
        if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide)
            throw std::invalid_argument(Engine::Format("it declares {0} by {1} pixels", width, height));
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto texture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::ARGB32);
        if (!texture->LoadImage(bytes))
            throw std::invalid_argument("it does not decode");
        sprite = Engine::Sprite::Create(texture, Engine::Rect{0.0f, 0.0f, static_cast<float>(texture->width()),
                                                              static_cast<float>(texture->height())},
                                        {0.5f, 0.5f});
    }
    catch (const std::exception& failure)
    {
        // A damaged copy would fail every later scene: it goes, and the next refresh downloads it.
        Engine::Debug::LogWarning("The survey picture " + Storage::UrlForLog(url) + " cannot be shown: " + failure.what());
        // The overload with an error code keeps a failed removal from throwing out of this
        // handler.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return nullptr;
    }
    loadedTextures_.emplace(url, sprite);
    return sprite;
}

void SurveyController::OpenUrl(const std::string& url)
{
    s_.application.OpenURL(url);
}

std::string SurveyController::PlayerSurveyId() const
{
    // ProcessLink compares the id in a reward token with this text as a whole, so a change of
    // format here would stop every link from matching.
    return s_.saveManager.Settings().SurveyId.ToString("D");
}

void SurveyController::ShowView()
{
    // The priority is set on each call, so a survey opened from the tab also waits its turn in the
    // display queue.
    s_.surveyView.SetPriority(LowestPriority);
    s_.surveyView.QueueForDisplay();
}

void SurveyController::ClickTab()
{
    s_.analytics.LogEvent("SurveyTabClick", {{"Reason", surveyData_ ? surveyData_->SurveyId() : std::string()}});
    ShowView();
}

// Sends one event for each question the player had, answered or not, then pays the reward. The
// survey's own reward rule decides the number of gems.
void SurveyController::SurveyCompleted(Data::JsonSurveyData& survey)
{
    Analytics::AnalyticsParameters parameters{{"Reason", survey.SurveyId()}, {"Value", ""}, {"Type", ""}};
    for (const Data::JsonSurveyQuestion* question : survey.Questions())
    {
        Set(parameters, "Message", question->Text());
        const Data::JsonSurveyAnswer* chosen = question->ChosenAnswer;
        // Value and Type are written for unanswered questions too, as empty text, because the list
        // still holds the previous question's answer.
        Set(parameters, "Value", chosen != nullptr ? chosen->AnswerText : std::string());
        Set(parameters, "Type", chosen != nullptr ? Engine::EnumToString(chosen->Type()) : std::string());
        Engine::Debug::Log("SurveyAnswer: " + (chosen != nullptr ? chosen->AnswerText : std::string()));
        s_.analytics.LogEvent("SurveyAnswer", parameters);
    }
    GrantReward(survey.GemReward(), survey.SurveyId());
}

// Pays the gems, records the survey as completed, closes it and queues the celebration.
void SurveyController::GrantReward(int gems, const std::string& surveyId)
{
    s_.wallet.RewardGems(gems, Zoravel::Game::GemRewardReason::Survey);
    SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    // Keeps the list free of duplicates but does not hold back the gems, which is why ProcessLink
    // looks at the list before it calls.
    if (!Contains(player.CompletedSurveyIds, surveyId))
        player.CompletedSurveyIds.push_back(surveyId);
    // Comes after the id is recorded, because the save that CloseSurvey forces is what stores it.
    EndSurvey(surveyId);
    std::string description = s_.texts.GetLocalString("SURVEY_REWARD_DESCRIPTION");
    // Only the first XX is replaced: with 50 gems, "Take XX gems" becomes "Take 50 gems". A
    // translation without the mark is shown as it is.
    if (const auto at = description.find("XX"); at != std::string::npos)
        description.replace(at, 2, std::to_string(gems));
    Zoravel::Game::FancyUnlockView& celebration = s_.celebrations.Spawn();
    celebration.SetDestroyOnClose(true);
    celebration.SetupUnlock(Zoravel::Game::FancyUnlockType::ClaimAchievement, s_.texts.GetLocalString("SURVEY_REWARD_TITLE"),
                            description, Views::IconSprite(s_.gameData.GemsIcon), celebration.ActiveWorldColor(), {});
    celebration.QueueForDisplay();
}

void SurveyController::EndSurvey(const std::string& surveyId)
{
    // The given id once a survey has been loaded in this scene; before that, or without an id,
    // the active survey's.
    const std::string& active = s_.saveManager.Settings().ActiveSurveyId;
    // Logged before CloseSurvey, which clears the very string that active refers to.
    s_.analytics.LogEvent("SurveyEnd", {{"Reason", surveyData_ && !surveyId.empty() ? surveyId : active}});
    CloseSurvey();
}

// The common end of finished, expired, withdrawn and declined surveys. The end date starts the
// cooldown that RefreshAll checks. surveyData_ stays loaded, so it is the cleared active id that
// keeps CheckExpiry from ending the same survey every second.
void SurveyController::CloseSurvey()
{
    SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    player.ActiveSurveyId.clear();
    player.SurveyEndDate = Engine::DateTime::Now();
    s_.saveManager.RequestSaveSettings();
    s_.saveManager.ForceSave();
    s_.tabManager.HideTab(Views::TabId::Survey);
}

// Logs its own event in place of SurveyEnd, and neither pays nor marks the survey as completed. It
// won't be offered again all the same, since its id was recorded as shown when it started.
void SurveyController::DeclineSurvey(Data::JsonSurveyData& survey)
{
    s_.analytics.LogEvent("SurveyDecline", {{"Reason", survey.SurveyId()}});
    CloseSurvey();
}

// Closes the loaded survey when the changed settings list it as completed while it is still the
// active one. GrantReward clears the active id itself, so after a normal completion there is
// nothing left to do here.
void SurveyController::CheckTab()
{
    const SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    if (surveyData_ && Contains(player.CompletedSurveyIds, surveyData_->SurveyId()) &&
        player.ActiveSurveyId == surveyData_->SurveyId())
        EndSurvey(surveyData_->SurveyId());
}

// Called once a second by the timer, so a survey can run out while the player is in the game,
// without waiting for a refresh. It ends unpaid.
void SurveyController::CheckExpiry()
{
    const SaveData::IPlayerSettings& player = s_.saveManager.Settings();
    if (surveyData_ && !player.ActiveSurveyId.empty() &&
        player.SurveyStartDate.AddHours(surveyData_->AvailabilityInHours()) <= Engine::DateTime::Now())
        EndSurvey(surveyData_->SurveyId());
}

void SurveyController::CheckForLinks(const Engine::Uri&)
{
    // The stored links are scanned, not the one announced: links stored earlier wait for this.
    ScanStoredLinks();
}

void SurveyController::ScanStoredLinks()
{
    // Each index points into ReceivedLinks, so entries must not be added or removed while this
    // loop runs; ProcessLink changes only their status.
    for (const DynamicLinks::PendingLink& link : DynamicLinks::PendingLinksWith(s_.coreSettings.Data().ReceivedLinks, "token"))
        ProcessLink(link.index, link.value);
}

// Settles one stored link. A token that matches and one that doesn't both leave it Processed, an
// exception leaves it as Error, and a missing key leaves it untouched for a later scan.
void SurveyController::ProcessLink(std::size_t index, const std::string& token)
{
    // The token stands for the player's identity: only its length is logged.
    Engine::Debug::Log(Engine::Format("Processing reward link with a token of {0} characters", token.size()));
    std::string key;
    // A setting that can't be found shows up as out_of_range; the key then stays empty and takes
    // the same exit as a blank one.
    try
    {
        key = s_.gameData.GetEnvironmentConfig().SurveyTokenKey;
    }
    catch (const std::out_of_range&)
    {
    }
    if (key.empty())
    {
        // Kept New, so a paid survey is not lost to a missing setting.
        Engine::Debug::LogError("A survey reward link came in, but the environment file sets no SurveyTokenKey");
        return;
    }
    LinkStatus status = LinkStatus::Processed;
    try
    {
        const std::string id = SurveyTokenDecrypter::GetId(token, key);
        const std::string own = PlayerSurveyId();
        const std::string twelveTraits = s_.settings.TwelveTraitsSurveyId();
        const bool matches = Engine::ConstantTimeEquals(id, own);
        // GrantReward adds this survey's id to the completed list, so a second link for it finds
        // the id there and pays nothing.
        if (!Contains(s_.saveManager.Settings().CompletedSurveyIds, twelveTraits) && matches)
        {
            Engine::Debug::Log("Token matches survey");
            s_.surveyView.Hide();
            // Also closes whatever survey is active in the game at that moment, because
            // GrantReward goes through CloseSurvey.
            GrantReward(s_.settings.TwelveTraitsReward(), twelveTraits);
        }
        else
        {
            Engine::Debug::Log(matches ? std::string("The survey of the token has been paid before")
                                       : std::string("The token does not match the player's survey identity"));
        }
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogError(std::string("The survey reward link's token cannot be read: ") + failure.what());
        status = LinkStatus::Error;
    }
    // Written after the reward. If the game stops in between, the link is scanned again, but the
    // completed id saved by then prevents a second payment.
    s_.coreSettings.Data().ReceivedLinks[index].status = status;
    s_.coreSettings.ForceSave();
}

} // namespace Kestrix::Survey
