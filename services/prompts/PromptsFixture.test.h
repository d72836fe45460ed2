#pragma once

#include "core/save/session/IPlayerSessionData.h"
#include "core/views/IAbstractView.h"
#include "core/views/IViewDisplayManager.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrix::PromptTests
{

// A display queue that shows every view it is given at once and keeps them in order.
class FakeDisplay final : public Views::IViewDisplayManager
{
public:
    void Show(Views::IAbstractView& view) override
    {
        if (std::find(views.begin(), views.end(), &view) == views.end())
            views.push_back(&view);
        view.SetActive(true);
    }
    void Hide(Views::IAbstractView& view) override
    {
        view.SetActive(false);
        Remove(view);
    }
    void Close(Views::IAbstractView& view) override { Hide(view); }
    void Remove(Views::IAbstractView& view) override { std::erase(views, &view); }
    Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups here"); }
    Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts here"); }
    bool NothingDisplayed() const override { return views.empty(); }
    std::string ActiveViewName() const override { return views.empty() ? "" : views.back()->ViewName(); }

    std::vector<Views::IAbstractView*> views;
};

// The run's session as a test sets it.
class FakeSession final : public Zoravel::SessionData::IPlayerSessionData
{
public:
    Engine::Guid LastIncidentId() const override { return {}; }
    void SetLastIncidentId(Engine::Guid) override {}
    Engine::DateTime LastInterstitialTime() const override { return lastInterstitial; }
    void SetLastInterstitialTime(Engine::DateTime time) override { lastInterstitial = time; }
    Engine::DateTime LastRewardedAdWatchedTime() const override { return lastRewarded; }
    void SetLastRewardedAdWatchedTime(Engine::DateTime time) override { lastRewarded = time; }
    int BiomeSwitchCount() const override { return 0; }
    void SetBiomeSwitchCount(int) override {}
    int StoreViewOpenCount() const override { return 0; }
    void SetStoreViewOpenCount(int) override {}
    std::map<int, int>& PurchaseCountsFromLastStoreVisit() override { return counts_; }
    void SetPurchaseCountsFromLastStoreVisit(std::map<int, int>) override {}
    Engine::Guid SessionGuid() const override { return guid; }
    float SessionStartTime() const override { return 0.0f; }
    bool AccessoryAddedOnCurrentVisit() const override { return false; }
    void SetAccessoryAddedOnCurrentVisit(bool) override {}
    bool AchievementClaimedOnCurrentVisit() const override { return false; }
    void SetAchievementClaimedOnCurrentVisit(bool) override {}
    void IncrementLowMemoryWarning() override {}
    int LowMemoryCount() const override { return 0; }
    void IncrementPurchaseCount(int) override {}
    void GameStarted() override {}

    Engine::Guid guid = Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    Engine::DateTime lastInterstitial;
    Engine::DateTime lastRewarded;

private:
    std::map<int, int> counts_;
};

} // namespace Kestrix::PromptTests
