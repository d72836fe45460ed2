/*
 * Fakes for the wallet, the unlock celebration, the interstitial controller and the view queue,
 * which a test hands to advert code and then reads back through public fields. Credits,
 * celebrations and breaks are kept in vectors in the order they arrive, while the view queue only
 * counts. An interstitial break does not finish by itself: the code waiting on it goes on when the
 * test calls the stored continuation.
 */
#pragma once

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/views/IViewDisplayManager.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Kestrix::Util::Ads::Testing
{

// A wallet that keeps the gem balance and notes each credit.
class RecordingWallet final : public Zoravel::Game::ICurrencyTracker
{
public:
    Engine::Sink<> OnBalanceUpdated() override { return updated; }
    void RewardGems(std::int64_t amount, Zoravel::Game::GemRewardReason reason) override
    {
        // Changes the balance and the list together but does not raise updated, so a test whose
        // listeners must hear of the credit raises that event itself.
        gems += amount;
        rewards.emplace_back(amount, reason);
    }
    void AddCoins(float amount) override { hearts += amount; }
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return gems; }

    std::int64_t gems = 0;
    float hearts = 0.0f;
    std::vector<std::pair<std::int64_t, Zoravel::Game::GemRewardReason>> rewards;
    Engine::Event<> updated;
};

class RecordingCelebrations final : public Zoravel::Commands::IShowFancyUnlockCommand
{
public:
    struct Shown
    {
        std::string title;
        std::string description;
        std::string icon;
        int priority = 0;
        bool autoDismiss = false;
    };
    void Invoke(const std::string& title, const std::string& description, Engine::SpritePtr icon,
                int priority, bool autoDismiss) override
    {
        // A null icon is noted as an empty string, so tests can compare icons as plain text.
        shown.push_back({title, description, icon ? icon->id() : "", priority, autoDismiss});
    }
    std::vector<Shown> shown;
};

// Notes each break's request and keeps its continuation for the test to run.
class RecordingInterstitials final : public IInterstitialController
{
public:
    void InsertInterstitialIfNecessary(AdPlacementType placement, std::function<void()> onComplete) override
    {
        // Both vectors grow together, so placements[i] and continuations[i] belong to the same
        // request.
        placements.push_back(placement);
        continuations.push_back(std::move(onComplete));
    }
    std::vector<AdPlacementType> placements;
    std::vector<std::function<void()>> continuations;
};

// A display queue with nothing on it that counts what it is asked.
class CountingQueue final : public Views::IViewDisplayManager
{
public:
    void Show(Views::IAbstractView&) override { ++shows; }
    void Hide(Views::IAbstractView&) override { ++hides; }
    void Close(Views::IAbstractView&) override {}
    void Remove(Views::IAbstractView&) override {}
    // The return type is a reference, which leaves no null to hand back, so asking for a popup
    // throws.
    Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups"); }
    Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts"); }
    // Stays true even after Show, which only counts.
    bool NothingDisplayed() const override { return true; }
    std::string ActiveViewName() const override { return {}; }
    int shows = 0;
    int hides = 0;
};

} // namespace Kestrix::Util::Ads::Testing
