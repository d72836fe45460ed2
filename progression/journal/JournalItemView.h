#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Sprite.h"

#include <string>

namespace Engine
{
class GameObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Zoravel::Views
{

// One numbered row of the critter list: the animal's name and picture once discovered, its number
// and a question mark before.
class JournalItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlJournalItem";

    class Factory final : public Di::Factory<JournalItemView, const std::string&, int, Engine::SpritePtr>
    {
    };

    using InjectConstruct = Di::Deps<>;
    void Construct(const std::string& title, int number, Engine::SpritePtr sprite);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> nameLabel;
    Engine::Ref<Engine::UI::Image> itemIcon;
    Engine::SpritePtr unknownSprite;
    Engine::Ref<Engine::GameObject> seperator;

    void SetLocked();
    void SetUnlocked();
    void ShowSeperator(bool shown);
    void SetIconScale(Engine::Vector3 scale);

private:
    std::string title_;
    int number_ = 0;
    Engine::SpritePtr sprite_;
};

} // namespace Zoravel::Views
