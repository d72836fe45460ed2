#pragma once

#include "core/data/worlds/SpriteManager.h"
#include "core/save/ISaveManager.h"
#include "core/util/ads/IInterstitialController.h"
#include "core/views/celebration/PlayableDirectorController.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Image;
}


namespace Zoravel::Game
{

// The new-animal timeline: a first tap skips to the reveal, a tap after the reveal closes it;
// closing counts the dismissal in the world record and offers an interstitial.
class AnimalUnlockAnimController final : public Kestrix::Views::PlayableDirectorController,
                                         public Di::Injectable<AnimalUnlockAnimController>
{
public:
    static constexpr double RevealTime = 1.89;
    static constexpr double CloseAfter = 2.5;

    // Editor reference: the wrapped bundle that opens, in the world's own art.
    Engine::Ref<Engine::UI::Image> bundleImage;

    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        Kestrix::Util::Ads::IInterstitialController& interstitials;
        Kestrix::Util::SpriteManager& sprites;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Util::Ads::IInterstitialController&,
                                     Kestrix::Util::SpriteManager&>;
    void Construct(Services services);

    void PrepareToPlay(Engine::PlayableDirector& director, Kestrix::Views::IFancyUnlockView& view) override;
    void Hide() override;

private:
    void OnTap();

    std::optional<Services> services_;
    Engine::PlayableDirector* director_ = nullptr;
    Kestrix::Views::IFancyUnlockView* view_ = nullptr;
    Engine::ScopedConnection tap_;
};

} // namespace Zoravel::Game
