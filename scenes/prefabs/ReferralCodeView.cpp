/*
 * Builds the referral screen and the tab that goes with it. The screen is a dialog whose card
 * holds the code, the share and claim controls, an information panel and a row of prize counters,
 * all handed to one view component. Each counter is made of three stacked looks produced by a
 * shared helper. The tab reuses the generic tab and adds the referral component on top.
 */
#include "core/data/NotificationType.h"
#include "core/views/tabs/Tab.h"
#include "scenes/prefabs/DialogParts.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "services/referrals/CounterElement.h"
#include "services/referrals/ReferralCodeView.h"
#include "services/referrals/ReferralTab.h"
#include "services/referrals/ReferralViewCounterItem.h"

namespace Zoravel::Scenes
{
namespace
{

// The layout below has room for exactly ten. An eleventh would get x -360 and y -40, the same
// place as the sixth.
constexpr int ReferralPrizePositions = 10;

// One look of a referral prize position: its art and the amount.
Views::CounterElement& CounterLook(Engine::GameObject& item, const char* name, const char* sprite)
{
    // The zero offset puts every look of a counter at the same spot, so switching looks does not
    // move the counter.
    Engine::GameObject& object = NewRect(item, name, Engine::Vector2::zero(), {80.0f, 110.0f}).gameObject();
    AddImage(object, sprite);
    auto& element = object.AddComponent<Views::CounterElement>();
    element.text = NewLabel(object, "Text", {0.0f, -40.0f}, {80.0f, 30.0f}, 24);
    return element;
}

} // namespace

void BuildReferralTab(Engine::GameObject& root)
{
    // This has to run first: the next line dereferences the Tab component without a check, so it
    // must already be on the root.
    BuildGenericTab(root);
    auto& tab = *root.GetComponent<Kestrix::Views::Tab>();
    root.AddComponent<UI::Tabs::ReferralTab>().tabImage = tab.IconImage;
}

void BuildReferralCodeView(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = NewDialog(cameraCanvas, "ReferralCodeView", {980.0f, 1400.0f});
    // The first child of the dialog is taken to be its card. If NewDialog put another child before
    // it, the controls below would land on the wrong object.
    Engine::GameObject& card = object.transform().GetChild(0).gameObject();
    auto& view = object.AddComponent<Views::ReferralCodeView>();
    view.ReferralCode = NewLabel(card, "ReferralCode", {0.0f, 520.0f}, {700.0f, 90.0f}, 64);
    view.StatusTextLabel = NewLabel(card, "StatusTextLabel", {0.0f, 420.0f}, {860.0f, 80.0f}, 32);
    view.ErrorTextLabel = NewLabel(card, "ErrorTextLabel", {0.0f, -330.0f}, {860.0f, 60.0f}, 28);
    view.ReferButton = NewButton(card, "ReferButton", {-220.0f, 300.0f}, {260.0f, 100.0f}, "button_green");
    view.ShareButton = NewButton(card, "ShareButton", {0.0f, 300.0f}, {160.0f, 100.0f}, "button_share");
    view.CopyButton = NewButton(card, "CopyButton", {220.0f, 300.0f}, {160.0f, 100.0f}, "button_copy");
    view.InputReferralCode = NewInputField(card, "InputReferralCode", {-120.0f, -220.0f}, {480.0f, 100.0f});
    view.ClaimButton = NewButton(card, "ClaimButton", {260.0f, -220.0f}, {220.0f, 100.0f}, "button_green");
    view.CloseButton = NewButton(card, "CloseButton", {430.0f, 640.0f}, {110.0f, 110.0f}, "CloseButton");
    view.InfoButton = NewButton(card, "InfoButton", {-430.0f, 640.0f}, {90.0f, 90.0f}, "button_info");
    Engine::GameObject& info = NewRect(card, "InfoPanel", Engine::Vector2::zero(), {900.0f, 1200.0f}).gameObject();
    AddImage(info, "panel", DialogPaper);
    view.InfoError = NewLabel(info, "InfoError", {0.0f, -400.0f}, {820.0f, 60.0f}, 28);
    view.CloseInfoButton = NewButton(info, "CloseInfoButton", {390.0f, 540.0f}, {100.0f, 100.0f}, "CloseButton");
    // The panel starts hidden. Its error label and close button are its children, so they are
    // hidden and shown with it.
    info.SetActive(false);
    // The prize row: ten positions, two rows of five.
    for (int position = 1; position <= ReferralPrizePositions; ++position)
    {
        // The column is (position - 1) % 5, in steps of 180: position 1 gives -360, position 5
        // gives 360, and position 6 starts again at -360 on the lower row.
        const float x = -360.0f + 180.0f * static_cast<float>((position - 1) % 5);
        const float y = (position <= 5 ? 120.0f : -40.0f);
        Engine::GameObject& itemObject =
            NewRect(card, "Counter" + std::to_string(position), {x, y}, {100.0f, 130.0f}).gameObject();
        auto& item = itemObject.AddComponent<Views::ReferralViewCounterItem>();
        item.active = CounterLook(itemObject, "Active", "referral_prize_collected");
        item.inactive = CounterLook(itemObject, "Inactive", "referral_prize_locked");
        item.highlighted = CounterLook(itemObject, "Highlighted", "referral_prize_ready");
        // Items are appended in rising order, so Counter1 is the first one added and Counter10 the
        // last.
        view.CounterItems.emplace_back(item);
    }
    // The screen is hidden only after everything has been wired.
    object.SetActive(false);
}

} // namespace Zoravel::Scenes
