#pragma once

#include "core/save/ISaveManager.h"
#include "core/util/ads/IAdMediator.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine
{
class GameObject;
namespace UI
{
class Button;
}
} // namespace Engine

namespace Kestrix::Util::Ads
{

// Keeps a rewarded button pressable only while a rewarded advert is loaded or the ad pass is
// active, checked every frame; its loading indicator shows while it is not, its shine runs
// while it is.
class DisableIfNoAds final : public Engine::Behaviour, public Di::Injectable<DisableIfNoAds>
{
public:
    struct Services
    {
        Mediation::IAdMediator& mediator;
        SaveData::ISaveManager& saveManager;
    };
    using InjectConstruct = Di::Deps<Mediation::IAdMediator&, SaveData::ISaveManager&>;
    void Construct(Services services) { services_.emplace(services); }

    // Set on the scene; the indicator and the shine are optional.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::GameObject> loadingIndicator;
    Engine::Ref<Engine::Behaviour> shinyComponent;

    // What the guard last decided.
    bool Pressable() const { return pressable_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<Services> services_;
    bool pressable_ = false;
};

} // namespace Kestrix::Util::Ads
