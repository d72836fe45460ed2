/*
 * Assembles one selectable row of the saved-game picker on a root object the caller supplies. The
 * background image serves both as the button's target graphic and as the image the row view holds
 * beside its selected and unselected sprites. The icon and four labels are laid over it, and the
 * view receives all of them at the end.
 */
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "services/cloudsave/views/SaveItemView.h"

namespace Zoravel::Scenes
{

namespace
{
constexpr Engine::Color RowText{0.25f, 0.2f, 0.3f};

// The alignment set here replaces the one AddLabel leaves. Raycasts are off so that a press on the
// text still reaches the row's button.
Engine::UI::Text& RowLabel(Engine::GameObject& row, std::string name, Engine::Vector2 position,
                           Engine::Vector2 size, int fontSize, Engine::UI::TextAnchor alignment)
{
    auto& text = AddLabel(NewRect(row, std::move(name), position, size).gameObject(), fontSize);
    text.SetAlignment(alignment);
    text.SetColor(RowText);
    text.SetRaycastTarget(false);
    return text;
}
} // namespace

// One save in the picker: the world's icon on the left, the level and hearts beside it, the date
// and the device on the right; the whole row is the button that chooses it.
void BuildSaveItem(Engine::GameObject& root)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({900.0f, 180.0f});
    root.AddComponent<Engine::UI::CanvasGroup>();
    auto& background = AddImage(root, "save_row");
    background.SetType(Engine::UI::Image::Type::Sliced);
    auto& button = root.AddComponent<Engine::UI::Button>();
    button.SetTargetGraphic(&background);
    auto& row = root.AddComponent<Kestrix::CloudSave::Views::SaveItemView>();

    // Across the 900-unit row, from -450 to 450, the icon covers -435 to -295, the left labels
    // -280 to 60 and the right labels 70 to 430. Widening one means moving its neighbour.
    auto& icon = AddImage(NewRect(root, "Icon", {-365.0f, 0.0f}, {140.0f, 140.0f}).gameObject(), "");
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    const auto left = Engine::UI::TextAnchor::MiddleLeft;
    const auto right = Engine::UI::TextAnchor::MiddleRight;
    row.xpLevelLabel = RowLabel(root, "XpLevelLabel", {-110.0f, 35.0f}, {340.0f, 60.0f}, 40, left);
    row.heartBalanceLabel = RowLabel(root, "HeartBalanceLabel", {-110.0f, -35.0f}, {340.0f, 60.0f}, 36, left);
    row.dateLabel = RowLabel(root, "DateLabel", {250.0f, 35.0f}, {360.0f, 60.0f}, 28, right);
    row.deviceLabel = RowLabel(root, "DeviceLabel", {250.0f, -35.0f}, {360.0f, 60.0f}, 32, right);
    row.mainButton = button;
    row.buttonImage = background;
    row.icon = icon;
    // The unselected look is read back from the background, so it follows the sprite name given to
    // AddImage above and must be taken after that call.
    row.inactiveButton = background.sprite();
    row.activeButton = std::make_shared<const Engine::Sprite>("save_row_selected", Engine::Vector2{128.0f, 128.0f});
}

} // namespace Zoravel::Scenes
