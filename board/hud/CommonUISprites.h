#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/Sprite.h"

#include <string>

namespace Engine
{
class GameObject;
}

namespace Zoravel::Views
{

// The interface sprites features share (currency icons, dialogue frames), one holder per scene
// from its own template.
class CommonUISprites final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/CommonSprites";

    static void BuildTemplate(Engine::GameObject& root);

    Engine::SpritePtr Gem;
    Engine::SpritePtr Heart;
    Engine::SpritePtr Star;
    Engine::SpritePtr BunchOfHearts;
    Engine::SpritePtr BunchOfStars;
    Engine::SpritePtr BunchOfGems;
    Engine::SpritePtr ChooseTarnwickFrame;
    Engine::SpritePtr GenericDialogueFrame;
    Engine::SpritePtr FailureCharacterIcon;
    Engine::SpritePtr Bundle;
    // The template of the advert button on a platform an advert can open.
    std::string AdWatchForPlatformPrefab;
};

} // namespace Zoravel::Views
