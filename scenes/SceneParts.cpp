#include "scenes/SceneParts.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Zoravel::Scenes
{

Engine::UI::Canvas& AddCanvas(Engine::Scene& scene, std::string name, int sortingOrder)
{
    Engine::GameObject& object = scene.CreateGameObject(std::move(name));
    Engine::UI::RectTransform::Of(object);
    auto& canvas = object.AddComponent<Engine::UI::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

Engine::GameObject& AddPanel(Engine::GameObject& parent, std::string name)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    return rect.gameObject();
}

Engine::UI::Image& AddImage(Engine::GameObject& parent, std::string name, const std::string& spriteId)
{
    auto& image = AddPanel(parent, std::move(name)).AddComponent<Engine::UI::Image>();
    if (!spriteId.empty())
        image.SetSprite(std::make_shared<const Engine::Sprite>(spriteId, Engine::Vector2{256, 256}));
    return image;
}

Engine::UI::Text& AddText(Engine::GameObject& parent, std::string name, const std::string& text)
{
    auto& label = AddPanel(parent, std::move(name)).AddComponent<Engine::UI::Text>();
    label.SetText(text);
    return label;
}

Engine::UI::Button& AddButton(Engine::GameObject& parent, std::string name, const std::string& caption)
{
    Engine::GameObject& object = AddPanel(parent, std::move(name));
    auto& background = object.AddComponent<Engine::UI::Image>();
    auto& button = object.AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&background);
    AddText(object, "Text", caption);
    return button;
}

} // namespace Zoravel::Scenes
