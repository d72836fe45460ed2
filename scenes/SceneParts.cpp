/*
 * Assembles the interface and sound objects that several scene builders need, from bare rectangles
 * up to finished buttons and views. The rectangle makers differ in what sets the size: panels and
 * areas follow their parent through anchors, while NewRect takes a fixed size. The larger builders
 * stack the smaller ones, so a change to NewRect, AddImage or AddLabel reaches every button made
 * by NewButton.
 */
#include "scenes/SceneParts.h"

#include "scenes/prefabs/ViewPrefabs.h"

#include "board/worlds/WorldSelectorView.h"
#include "core/util/localization/LocalizedText.h"
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Zoravel::Scenes
{

Engine::UI::Canvas& NewCanvas(Engine::Scene& scene, std::string name, int sortingOrder)
{
    Engine::GameObject& object = scene.CreateGameObject(std::move(name));
    Engine::UI::RectTransform::Of(object);
    auto& canvas = object.AddComponent<Engine::UI::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    // Laid out for a 1080 x 1920 screen; other screens scale it, halfway between width and height.
    auto& scaler = object.AddComponent<Engine::UI::CanvasScaler>();
    scaler.SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.0f, 1920.0f});
    // The weight matters only when the two ratios differ. A 2160 x 3840 screen is twice the
    // reference both ways, so it scales by 2 whatever stands here.
    scaler.SetMatchWidthOrHeight(0.5f);
    return canvas;
}

Engine::GameObject& NewPanel(Engine::GameObject& parent, std::string name)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    // Anchors on opposite corners of the parent make the panel grow and shrink with it.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    return rect.gameObject();
}

Engine::UI::RectTransform& NewArea(Engine::GameObject& parent, std::string name, Engine::Vector2 anchorMin,
                                   Engine::Vector2 anchorMax)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    rect.SetAnchors(anchorMin, anchorMax);
    // The size delta is added to the span between the anchors, so zero makes the rectangle exactly
    // that span: anchors at 0.25 and 0.75 across a 1000 wide parent give a width of 500.
    rect.SetSizeDelta(Engine::Vector2::zero());
    return rect;
}

Engine::UI::RectTransform& NewRect(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                   Engine::Vector2 size)
{
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Create(parent, std::move(name));
    // This equals the real size only while both anchors sit at one point; with the anchors apart,
    // the span between them would be added.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::UI::Button& NewButton(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                              Engine::Vector2 size, const std::string& spriteId,
                              const std::string& captionToken)
{
    Engine::GameObject& object = NewRect(parent, std::move(name), position, size).gameObject();
    auto& background = AddImage(object, spriteId);
    auto& button = object.AddComponent<Engine::UI::Button>();
    // The button shows its state on this image, so the background has to be made first.
    button.SetTargetGraphic(&background);
    // The caption covers the whole button, so it must ignore presses for them to reach the
    // background. An empty token makes no "Text" child at all, which callers use for icon buttons
    // and for buttons that bring their own label.
    if (!captionToken.empty())
        AddLabel(NewRect(object, "Text", Engine::Vector2::zero(), size).gameObject(), 36, captionToken)
            .SetRaycastTarget(false);
    return button;
}

Kestrix::Views::SharedOverlayView& NewSharedOverlayView(Engine::GameObject& canvas)
{
    Engine::GameObject& object = NewPanel(canvas, "SharedOverlayView");
    auto& overlay = object.AddComponent<Kestrix::Views::SharedOverlayView>();
    object.SetActive(false);
    return overlay;
}

Kestrix::Views::AudioClips& NewAudioClips(Engine::Scene& scene)
{
    Engine::GameObject& root = scene.CreateGameObject("AudioClips");
    auto& clips = root.AddComponent<Kestrix::Views::AudioClips>();
    // Makes a child of the root with its own source. A one-shot source gets a clip named after the
    // child, so "Tap" gives "sfx_Tap"; renaming a child therefore changes the clip it asks for. A
    // looping source is left without a clip here.
    auto source = [&root](const char* name, bool loop = false)
    {
        auto& audio = root.CreateChild(name).AddComponent<Engine::AudioSource>();
        audio.SetLoop(loop);
        if (!loop)
            audio.SetClip(std::make_shared<const Engine::AudioClip>(std::string("sfx_") + name, 0.5f));
        return Engine::Ref<Engine::AudioSource>(audio);
    };
    clips.Music = source("Music", true);
    clips.SpeedUp = source("SpeedUp");
    clips.SlowDown = source("SlowDown");
    clips.Collect = source("Collect");
    clips.Collect2 = source("Collect2");
    clips.Tally = source("Tally");
    clips.Trill = source("Trill");
    clips.bundleDrop = source("BundleDrop");
    clips.bundleOpen = source("BundleOpen");
    clips.tap = source("Tap");
    clips.reward = source("Reward");
    clips.flip = source("Flip");
    // Appended in this order, so Merge1 comes before Merge2 and Merge3 for code that picks a merge
    // sound by position.
    for (const char* merge : {"Merge1", "Merge2", "Merge3"})
        clips.mergeSounds.push_back(source(merge));
    return clips;
}

Engine::UI::Image& AddImage(Engine::GameObject& object, const std::string& spriteId, Engine::Color color)
{
    auto& image = object.AddComponent<Engine::UI::Image>();
    // With an empty id the image has no sprite and is a plain block of the colour. Each call with
    // an id makes a new Sprite, so two images with the same id do not share one.
    if (!spriteId.empty())
        image.SetSprite(std::make_shared<const Engine::Sprite>(spriteId, Engine::Vector2{128.0f, 128.0f}));
    image.SetColor(color);
    return image;
}

Engine::UI::Text& AddLabel(Engine::GameObject& object, int fontSize, const std::string& token)
{
    auto& text = object.AddComponent<Engine::UI::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    // Without a token no LocalizedText is attached, and the text is left for the caller or a view
    // to write.
    if (!token.empty())
        object.AddComponent<Kestrix::Localization::LocalizedText>().SetStringToken(token);
    return text;
}

Views::WorldSelectorView& NewWorldSelectorView(Engine::GameObject& parent)
{
    Engine::GameObject& object = NewPanel(parent, "WorldSelectorView");
    auto& selector = object.AddComponent<Views::WorldSelectorView>();
    // The content is built onto a selector that already sits on its panel. Unlike
    // NewSharedOverlayView, this function does not hide the panel itself.
    BuildWorldSelectorContent(selector);
    return selector;
}

} // namespace Zoravel::Scenes
