/*
 * Builds the settings popup as a hidden panel over the canvas, with every control laid out by
 * fixed positions on one card. Local helpers make the texts, the on-off rows and the follow
 * buttons, and BuildSettingsView stores what they return in the fields of SettingsView and
 * SocialView. No click is wired here; the code only creates the parts and hands them to the views.
 */
#include "scenes/SettingsScreen.h"

#include "board/purchases/IPurchasesView.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/save/ISaveManager.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/settings/IServerSettings.h"
#include "core/util/AppFinder.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "core/views/dialogs/ToggleButton.h"
#include "board/purchases/IPurchases.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "services/screens/FollowSocialGiftCommand.h"
#include "services/screens/RewardButton.h"
#include "services/screens/SettingsView.h"
#include "services/screens/SocialView.h"

namespace Zoravel::Scenes
{

namespace
{

constexpr Engine::Color TextColour{0.25f, 0.2f, 0.3f};
// Rows step down by 120 and are 110 tall, which leaves a gap of 10 between neighbours.
constexpr float RowHeight = 120.0f;
constexpr float FirstRow = 520.0f;

// Text in the screen's own colour that lets presses through, so a label lying on a button does not
// take the button's clicks.
Engine::UI::Text& NewText(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                          Engine::Vector2 size, int fontSize, const std::string& token = {})
{
    auto& text = AddLabel(NewRect(parent, std::move(name), position, size).gameObject(), fontSize, token);
    text.SetColor(TextColour);
    text.SetRaycastTarget(false);
    return text;
}

// A row with its name on the left and an on-off button on the right; a tap turns it over.
Kestrix::Views::ToggleButton& NewToggleRow(Engine::GameObject& card, const char* name, const char* token, int row)
{
    // Row 0 sits at 520 and row 4 at 520 - 480 = 40, with its lower edge at -15. The cloud save
    // text below starts at -75, so a sixth row, centred at -80, would cover it.
    const float y = FirstRow - RowHeight * static_cast<float>(row);
    Engine::GameObject& rowObject = NewRect(card, std::string(name) + "Row", {0.0f, y}, {900.0f, 110.0f}).gameObject();
    auto& caption = NewText(rowObject, "Name", {-170.0f, 0.0f}, {520.0f, 100.0f}, 44, token);
    // AddLabel centres its text, so the caption has to be set to the left afterwards. Its box ends
    // at 90 and the button begins at 180, so the two do not meet.
    caption.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    // No caption token is passed, so NewButton adds no "Text" child; the label made below takes
    // its place and is handed to the toggle.
    Engine::UI::Button& button = NewButton(rowObject, name, {300.0f, 0.0f}, {240.0f, 100.0f}, "ButtonBlue");
    // Both faces cover the whole button and are left active here; the toggle gets references to
    // the two. The label is created after them because later siblings are drawn on top.
    Engine::GameObject& on = NewPanel(button.gameObject(), "On");
    AddImage(on, "", {0.35f, 0.75f, 0.4f, 1.0f}).SetRaycastTarget(false);
    Engine::GameObject& off = NewPanel(button.gameObject(), "Off");
    AddImage(off, "", {0.6f, 0.6f, 0.6f, 1.0f}).SetRaycastTarget(false);
    auto& label = NewText(button.gameObject(), "Label", {0.0f, 0.0f}, {220.0f, 90.0f}, 40);
    label.SetColor(Engine::Color::white());
    auto& toggle = button.gameObject().AddComponent<Kestrix::Views::ToggleButton>();
    toggle.Label = label;
    toggle.OnGraphic = on;
    toggle.OffGraphic = off;
    return toggle;
}

// A follow button with its gift badge.
Kestrix::Views::RewardButton& NewFollowButton(Engine::GameObject& parent, const char* name, const char* sprite,
                                              float x, Engine::Ref<Engine::UI::Button>& button)
{
    Engine::UI::Button& made = NewButton(parent, name, {x, 0.0f}, {160.0f, 160.0f}, sprite);
    // The badge sits on the upper right corner: its edge is at 60 + 35 = 95 while the button ends
    // at 80, so it juts out by 15. It ignores presses, so a tap on the part over the button still
    // reaches the button.
    Engine::GameObject& gift = NewRect(made.gameObject(), "Gift", {60.0f, 60.0f}, {70.0f, 70.0f}).gameObject();
    AddImage(gift, "icon_gift").SetRaycastTarget(false);
    auto& reward = made.gameObject().AddComponent<Kestrix::Views::RewardButton>();
    reward.RewardPanel = gift;
    // The caller gets two parts from one call, the button through this argument and the reward as
    // the result.
    button = made;
    return reward;
}

} // namespace

void BuildSettingsView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewPanel(cameraCanvas, "SettingsView");
    Engine::GameObject& card = NewRect(object, "Panel", {0.0f, 0.0f}, {1000.0f, 1600.0f}).gameObject();
    AddImage(card, "PopupPanel");
    NewText(card, "Title", {0.0f, 700.0f}, {900.0f, 120.0f}, 60, "SETTINGS_TITLE");

    auto& view = object.AddComponent<Kestrix::Views::SettingsView>();
    // The last argument is the row number, which alone sets the height on the card; two rows with
    // the same number would lie on top of each other.
    view.SFXButton = NewToggleRow(card, "SFXButton", "SETTINGS_SOUND", 0);
    view.MusicButton = NewToggleRow(card, "MusicButton", "SETTINGS_MUSIC", 1);
    view.VibrationButton = NewToggleRow(card, "VibrationButton", "SETTINGS_VIBRATION", 2);
    view.CloudSaveButton = NewToggleRow(card, "CloudSaveButton", "SETTINGS_CLOUD_SAVE", 3);
    view.BestBaskets = NewToggleRow(card, "BestBaskets", "SETTINGS_BEST_BASKETS", 4);
    // Made without a token, so no translation is attached and the view's field is the way to fill
    // it. The build details text further down works the same way.
    view.CloudSaveText = NewText(card, "CloudSaveText", {0.0f, -110.0f}, {900.0f, 70.0f}, 34);

    view.PrivacyButton =
        NewButton(card, "PrivacyButton", {-240.0f, -220.0f}, {420.0f, 110.0f}, "ButtonBlue", "SETTINGS_PRIVACY");
    view.SupportButton =
        NewButton(card, "SupportButton", {240.0f, -220.0f}, {420.0f, 110.0f}, "ButtonBlue", "SETTINGS_SUPPORT");
    view.RestorePurchasesButton = NewButton(card, "RestorePurchasesButton", {0.0f, -350.0f}, {600.0f, 110.0f},
                                            "ButtonBlue", "SETTINGS_RESTORE");

    // The follow buttons, each paying its gift once.
    Engine::GameObject& social = NewRect(card, "SocialView", {0.0f, -520.0f}, {900.0f, 180.0f}).gameObject();
    // The title is a child of the card, so its position is measured there, while the follow
    // buttons are placed inside the social rectangle, where 0 is its middle.
    NewText(card, "FollowTitle", {0.0f, -420.0f}, {900.0f, 60.0f}, 36, "SETTINGS_FOLLOW");
    auto& follow = social.AddComponent<Kestrix::Views::SocialView>();
    // Each call fills a pair of fields in the social view, the button by reference and the reward
    // by assignment. A button must be paired with the reward of the same service.
    follow.FacebookReward = NewFollowButton(social, "FacebookButton", "icon_fb", -250.0f, follow.FacebookButton);
    follow.TwitterReward = NewFollowButton(social, "TwitterButton", "icon_twitter", 0.0f, follow.TwitterButton);
    follow.InstagramReward =
        NewFollowButton(social, "InstagramButton", "icon_instagram", 250.0f, follow.InstagramButton);

    view.BuildDetailsText = NewText(card, "BuildDetailsText", {0.0f, -700.0f}, {900.0f, 60.0f}, 30);
    // Its edges reach 485 and 785 on a card that ends at 500 and 800, so it stays 15 inside the
    // upper right corner.
    view.CloseButton = NewButton(card, "CloseButton", {430.0f, 730.0f}, {110.0f, 110.0f}, "ButtonClose");
    // Done once the fields are filled; the card and all its controls are hidden along with the
    // panel.
    object.SetActive(false);
}

} // namespace Zoravel::Scenes
