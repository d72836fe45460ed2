#pragma once

#include "board/economy/IExperienceTracker.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "monetisation/ads/MegaBundleView.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <optional>

namespace Engine::UI
{
class Image;
}

namespace Kestrix::Views
{
class Tab;
}

namespace Zoravel::UI
{

// The mega-drop side tab. It shows itself once the feature is switched on, the first-run
// tutorial is done and the level is high enough, checked at start, on every level-up and when
// the tutorial completes; nothing hides it again. A tap opens the mega-drop dialog.
class MegaBundleTab final : public Engine::Behaviour, public Di::Injectable<MegaBundleTab>
{
public:
    struct Services
    {
        Kestrix::Analytics::IAnalyticsProvider& analytics;
        Views::MegaBundleView& dialog;
        Kestrix::Util::IServerSettings& serverSettings;
        Kestrix::SaveData::ISaveManager& saveManager;
        Di::SignalBus& signals;
        Game::IExperienceTracker& experience;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Analytics::IAnalyticsProvider&, Views::MegaBundleView&, Kestrix::Util::IServerSettings&,
                 Kestrix::SaveData::ISaveManager&, Di::SignalBus&, Game::IExperienceTracker&>;
    void Construct(Services services);

    // The tab's icon.
    Engine::Ref<Engine::UI::Image> tabImage;

    void SetTabImage(Engine::SpritePtr sprite);
    // Raised after a tap has opened the dialog.
    Engine::Sink<> OnClickEvent() { return onClick_; }

protected:
    void Start() override;

private:
    void Check();
    void Clicked();

    std::optional<Services> services_;
    Engine::Ref<Kestrix::Views::Tab> tab_;
    Engine::Event<> onClick_;
    Engine::ScopedConnection click_;
    Engine::ScopedConnection levelUp_;
    Engine::ScopedConnection tutorialComplete_;
};

} // namespace Zoravel::UI
