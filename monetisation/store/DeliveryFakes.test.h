/*
 * Stands in for the wallet, the tab bar and the panel: each fake stores what it is told in public
 * fields that a test reads afterwards. Nothing is drawn or raised by itself; a test plays the
 * player through Click, which runs the handler the delivery added.
 */
#pragma once

#include "board/economy/ICurrencyTracker.h"
#include "core/views/tabs/ITabManager.h"
#include "monetisation/store/IDailyDeliveryView.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace Zoravel::Game::Testing
{

// A wallet that keeps the gems it is given, with their reasons.
class GemWallet final : public ICurrencyTracker
{
public:
    Engine::Sink<> OnBalanceUpdated() override { return updated; }
    // Doesn't invoke updated, so a listener to the balance hears nothing from a reward.
    void RewardGems(std::int64_t amount, GemRewardReason reason) override
    {
        gems += amount;
        rewards.emplace_back(amount, reason);
    }
    void AddCoins(float) override {}
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return gems; }

    std::int64_t gems = 0;
    std::vector<std::pair<std::int64_t, GemRewardReason>> rewards;
    Engine::Event<> updated;
};

// Which tabs are in, their handlers, images and countdowns.
class RecordingTabs final : public Kestrix::Views::ITabManager
{
public:
    using TabId = Kestrix::Views::TabId;
    void ShowTab(TabId id) override { shown.insert(id); }
    void HideTab(TabId id) override { shown.erase(id); }
    void ClearClickHandler(TabId id) override { clicks.erase(id); }
    void AddClickHandler(TabId id, std::function<void()> handler) override { clicks[id] = std::move(handler); }
    void SetTimeRemaining(TabId id, const Engine::TimeSpan& remaining) override { times[id] = remaining; }
    // A null sprite is kept as an empty id, which still differs from a tab whose image was not set
    // at all.
    void SetTabImage(TabId id, Engine::SpritePtr sprite) override { images[id] = sprite ? sprite->id() : ""; }
    void UpdateLayout(TabId) override {}

    bool IsShown(TabId id) const { return shown.contains(id); }
    void Click(TabId id)
    {
        // A tab without a handler, or with an empty one, ignores the click; calling an empty
        // std::function would throw.
        if (auto handler = clicks.find(id); handler != clicks.end() && handler->second)
            handler->second();
    }

    std::set<TabId> shown;
    std::map<TabId, std::function<void()>> clicks;
    std::map<TabId, Engine::TimeSpan> times;
    std::map<TabId, std::string> images;
};

// The panel's last figures.
class RecordingDeliveryView final : public UI::IDailyDeliveryView
{
public:
    struct Figures
    {
        // -1 marks a panel that got no update yet, as 0 is a real figure.
        int remaining = -1, days = -1, toCollect = -1, daily = -1;
        Engine::TimeSpan untilNext;
    };
    void UpdateView(int remaining, int days, int toCollect, const Engine::TimeSpan& untilNext, int daily) override
    {
        // Follows the order of the fields, where daily comes before untilNext, not that of the
        // parameters.
        last = {remaining, days, toCollect, daily, untilNext};
    }
    void Show() override { showing = true; }
    void Close() override { showing = false; }

    Figures last;
    bool showing = false;
};

} // namespace Zoravel::Game::Testing
