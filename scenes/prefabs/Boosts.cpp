#include "board/economy/WelcomeBackView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

namespace
{

constexpr Engine::Color Ink{0.22f, 0.17f, 0.25f, 1.0f};
constexpr Engine::Color Paper{1.0f, 0.98f, 0.93f, 1.0f};
constexpr Engine::Color Shade{0.0f, 0.0f, 0.0f, 0.55f};

// A full-screen view with its shade, and the card in its middle that holds its content.
Engine::GameObject& NewDialogCard(Engine::GameObject& cameraCanvas, const char* name,
                                  Engine::Vector2 cardSize)
{
    Engine::GameObject& object = Engine::UI::RectTransform::Create(cameraCanvas, name).gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    AddImage(object, "", Shade);
    Engine::GameObject& card = NewRect(object, "Panel", Engine::Vector2::zero(), cardSize).gameObject();
    AddImage(card, "panel", Paper);
    return card;
}

Engine::UI::Text& NewText(Engine::GameObject& parent, const char* name, Engine::Vector2 position,
                          Engine::Vector2 size, int fontSize, const std::string& token = {})
{
    auto& text = AddLabel(NewRect(parent, name, position, size).gameObject(), fontSize, token);
    text.SetColor(Ink);
    text.SetRaycastTarget(false);
    return text;
}

Engine::UI::Image& NewIcon(Engine::GameObject& parent, const char* name, Engine::Vector2 position, float size,
                           const std::string& spriteId)
{
    auto& image = AddImage(NewRect(parent, name, position, {size, size}).gameObject(), spriteId);
    image.SetRaycastTarget(false);
    return image;
}

} // namespace

Views::WelcomeBackView& BuildWelcomeBackView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& card = NewDialogCard(cameraCanvas, "WelcomeBackView", {900.0f, 1000.0f});
    Engine::GameObject& object = card.transform().parent()->gameObject();
    auto& view = object.AddComponent<Views::WelcomeBackView>();
    NewText(card, "Title", {0.0f, 400.0f}, {800.0f, 110.0f}, 64, "WELCOME_BACK_TITLE");
    NewText(card, "Body", {0.0f, 280.0f}, {800.0f, 100.0f}, 36, "WELCOME_BACK_BODY");
    view.coinsIcon = NewIcon(card, "CoinsIcon", {0.0f, 110.0f}, 180.0f, "icon_heart");
    view.doubleCoinsIcon = NewIcon(card, "DoubleCoinsIcon", {0.0f, 110.0f}, 180.0f, "double_hearts");
    view.doubleCoinsIcon->gameObject().SetActive(false);
    view.coinsAmountLabel = NewText(card, "CoinsAmountLabel", {0.0f, -40.0f}, {800.0f, 100.0f}, 72);

    Engine::UI::Button& watchAd =
        NewButton(card, "WatchAdButton", {-200.0f, -300.0f}, {340.0f, 150.0f}, "button_video");
    view.watchAdText = NewText(watchAd.gameObject(), "WatchAdText", {0.0f, 0.0f}, {320.0f, 130.0f}, 30,
                               "WELCOME_BACK_WATCH_AD");
    view.watchAdButton = watchAd;
    Engine::UI::Button& gems =
        NewButton(card, "SpendGemsButton", {200.0f, -300.0f}, {340.0f, 150.0f}, "button_gems");
    NewIcon(gems.gameObject(), "GemIcon", {-60.0f, 0.0f}, 70.0f, "icon_gem");
    view.gemCostText = NewText(gems.gameObject(), "GemCostText", {40.0f, 0.0f}, {140.0f, 100.0f}, 48);
    view.spendGemsButton = gems;
    view.closeButton = NewButton(card, "CloseButton", {390.0f, 440.0f}, {110.0f, 110.0f}, "CloseButton");
    object.SetActive(false);
    return view;
}

} // namespace Zoravel::Scenes
