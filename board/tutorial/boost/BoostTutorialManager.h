#pragma once

#include "board/tutorial/IBoostTutorial.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class GameObject;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class IPlayerSettings;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Views
{
class QuestionPopupView;
}

namespace Zoravel::Commands
{
class IConfirmPurchaseCommand;
}

namespace Zoravel::UI
{
class IDoubleCurrencyButton;
}

namespace Zoravel::Views
{
class BoostView;
}

namespace Zoravel::Tutorial
{
class ITutorialOverlayController;
class TutorialObjects;
} // namespace Zoravel::Tutorial

namespace Zoravel::Tutorial::Boost
{

// Teaches the timed boosts once per player, after the level-up popup of level 3: tap the boost
// button, pick a boost in the boost shop, confirm it with gems, use the "5m2x" boost from the
// inventory. Each step waits for the player's own click or for a screen to show. The progress is
// global (the settings' entry for the boost tutorial): the last step started, 3 once finished.
class BoostTutorialManager final : public Engine::Behaviour,
                                   public IBoostTutorial,
                                   public Di::IInjectable
{
public:
    static constexpr int TutorialFinishedStep = 3;

    struct Services
    {
        Di::SignalBus& signals;
        ITutorialOverlayController& overlay;
        TutorialObjects& objects;
        UI::IDoubleCurrencyButton& boostButton;
        Kestrix::SaveData::ISaveManager& saveManager;
        Views::BoostView& boostView;
        Commands::IConfirmPurchaseCommand& confirmPurchase;
        Kestrix::Util::IServerSettings& serverSettings;
        Kestrix::Analytics::IAnalyticsProvider& analytics;
    };
    using InjectConstruct =
        Di::Deps<Di::SignalBus&, Di::Named<"Boost", ITutorialOverlayController&>, TutorialObjects&,
                 UI::IDoubleCurrencyButton&, Kestrix::SaveData::ISaveManager&, Views::BoostView&,
                 Commands::IConfirmPurchaseCommand&, Kestrix::Util::IServerSettings&,
                 Kestrix::Analytics::IAnalyticsProvider&>;
    void Construct(Services services) { services_.emplace(services); }

    // Set by the scene: one object per step, index = step.
    std::vector<Engine::Ref<Engine::GameObject>> TutorialSteps;

    bool ShouldShowTutorial() const override;
    // The rule itself: switched on remotely, and no entry or 0 in the saved progress.
    static bool ShouldShowTutorial(const Kestrix::SaveData::IPlayerSettings& settings,
                                   const Kestrix::Util::IServerSettings& serverSettings);
    // The debug menu's start: step 0 now.
    void DebugStartTutorial();
    void SkipTutorial();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void OnLevelPopupClosed(int level);
    void StartStep(int index);
    void EndStep(int index);
    void StartBoostButtonStep();
    void StartStoreStep();
    void StartConfirmStep();
    void StartInventoryStep();
    void SendEvent(const std::string& name) const;

    std::optional<Services> services_;
    Engine::ScopedConnection levelPopup_;
    Engine::ScopedConnection click_;
    Engine::ScopedConnection visible_;
    Engine::ScopedConnection confirmShown_;
    // The confirmation of step 1, held through step 2.
    Engine::Ref<Kestrix::Views::QuestionPopupView> popup_;
};

} // namespace Zoravel::Tutorial::Boost
