/*
 * Takes the feed from download to screen. Initialize starts Fetch at once or from the tutorial's
 * signal; Fetch waits frame by frame for the settings, then FetchAndShow downloads, sorts and
 * hands the entries to the view. Both coroutines hold a weak pointer to alive_ and test it after
 * waiting, before they touch a member again. An exception from FetchAndShow ends in Fetch's catch.
 */
#include "services/feed/FeedController.h"

#include "board/tutorial/TutorialComplete.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "platform/async/Yield.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Logger.h"
#include "services/feed/Feed.h"
#include "services/feed/FeedView.h"
#include "services/feed/IFeedData.h"

#include <algorithm>
#include <exception>

namespace Zoravel::Game
{
namespace
{
// The first-run tutorial counts its steps 0 to 5, and 6 once done.
constexpr int LastTutorialStep = 5;
} // namespace

FeedController::FeedController(Kestrix::Util::IServerSettings& settings, Kestrix::Feed::Feed& feed,
                               Views::FeedView& feedView, Kestrix::SaveData::ISaveManager& saveManager,
                               Di::SignalBus& signals)
    : settings_(settings), feed_(feed), feedView_(feedView), saveManager_(saveManager), signals_(signals)
{
}

void FeedController::Initialize()
{
    // A progress of 6 fetches now; 5 or less waits for the signal.
    if (saveManager_.PlayerData().TutorialProgress > LastTutorialStep)
    {
        Fetch().Forget();
        return;
    }
    tutorialComplete_ = signals_.Subscribe<Tutorial::TutorialComplete>(
        [this]
        {
            // Disconnecting makes this a one-shot: a repeated signal starts no second fetch.
            tutorialComplete_.Disconnect();
            Fetch().Forget();
        });
}

Async::Task<void> FeedController::Fetch()
{
    // Copied before the first wait, because alive_ itself can't be read once the controller is
    // gone.
    const std::weak_ptr<int> alive = alive_;
    while (!settings_.IsReady())
    {
        co_await Async::NextFrame{};
        if (alive.expired())
            co_return;
    }
    try
    {
        co_await FetchAndShow();
    }
    catch (const std::exception& failure)
    {
        // Nothing is shown and the player is told nothing; the journal keeps its button hidden.
        if (!alive.expired())
            Engine::Debug::LogWarning("The news feed could not be fetched: " + std::string(failure.what()));
    }
}

Async::Task<void> FeedController::FetchAndShow()
{
    const std::weak_ptr<int> alive = alive_;
    const std::shared_ptr<Kestrix::Feed::IFeedData> feed =
        co_await feed_.FetchAsync(Kestrix::Localization::LocalizedTextProvider::CurrentLanguage());
    if (alive.expired() || !feed)
        co_return;
    std::vector<Kestrix::Feed::IFeedEntryData*> entries = feed->Entries();
    if (entries.empty())
        co_return;
    // Equal dates keep the feed's order. The front entry is then the newest, which the date check
    // below relies on.
    std::ranges::stable_sort(entries, std::ranges::greater{},
                             [](const Kestrix::Feed::IFeedEntryData* entry) { return entry->Date(); });
    feedView_.UpdateTitle(feed->Title());
    feedView_.UpdateContent(entries);
    const Engine::DateTime newest = entries.front()->Date();
    // Strictly newer, so a feed whose newest date equals the saved one fills the screen without
    // opening it.
    if (newest > saveManager_.Settings().LatestFeedEntry)
    {
        feedView_.QueueForDisplayWithLowPriority();
        closed_ = feedView_.OnClosed().Add(
            [this, newest]
            {
                closed_.Disconnect();
                Kestrix::SaveData::IPlayerSettings& player = saveManager_.Settings();
                // Compared again at closing, so the saved date never moves backwards.
                if (newest > player.LatestFeedEntry)
                {
                    player.LatestFeedEntry = newest;
                    saveManager_.RequestSaveSettings();
                }
            });
    }
    // Set even when the screen did not open by itself; a missing, empty or failed feed leaves it
    // false.
    isFetched_ = true;
}

} // namespace Zoravel::Game
