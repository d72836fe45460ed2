#pragma once

#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "board/purchases/IPurchases.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <optional>
#include <string>

namespace Engine
{
class GameObject;
class SpriteRenderer;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Util::Ads
{

// A rewarded button's look while the ad pass is active (bought or on trial): its active sprites
// and text, and the advert hint hidden, so the player sees the reward comes without an advert.
// Parts left unassigned stay as they are.
class AdPassButtonStyle final : public Engine::Behaviour, public Di::Injectable<AdPassButtonStyle>
{
public:
    struct Services
    {
        SaveData::ISaveManager& saveManager;
        Localization::ILocalizedTextProvider& textProvider;
        Store::IPurchases& purchases;
        Di::SignalBus& signals;
    };
    using InjectConstruct =
        Di::Deps<SaveData::ISaveManager&, Localization::ILocalizedTextProvider&, Store::IPurchases&, Di::SignalBus&>;
    // Records the defaults, listens for purchases and trials, and styles the button.
    void Construct(Services services);

    // Set on the scene, each optional.
    Engine::Ref<Engine::GameObject> HideObject;
    Engine::Ref<Engine::UI::Button> Button;
    Engine::Ref<Engine::SpriteRenderer> ButtonSprite;
    Engine::Ref<Engine::SpriteRenderer> IconSprite;
    Engine::Ref<Engine::UI::Image> IconImage;
    Engine::Ref<Engine::UI::Text> ButtonLabel;
    std::string TextToken;
    Engine::SpritePtr ActiveButtonSprite;
    Engine::SpritePtr ActiveIconSprite;

    void ApplyStyle();

protected:
    void OnEnable() override { ApplyStyle(); }
    void Start() override { ApplyStyle(); }

private:
    Engine::UI::Image* ButtonImage() const;

    std::optional<Services> services_;
    Engine::SpritePtr defaultButtonImageSprite_;
    Engine::SpritePtr defaultButtonSprite_;
    Engine::SpritePtr defaultIconSprite_;
    Engine::SpritePtr defaultIconImage_;
    std::string defaultButtonLabelText_;
    Engine::ScopedConnection purchased_;
    Engine::ScopedConnection trialStarted_;
    Engine::ScopedConnection trialEnded_;
};

} // namespace Kestrix::Util::Ads
