/*
 * Builds the achievement screen's scrolling list and the three kinds of row that go into it: an
 * item, a heading and a closing line. Each row builder sizes its root, adds the view component and
 * then stores every part it creates in that view's fields, leaving texts and icons for the view to
 * fill. The row sizes matter to the list, whose layout stacks rows by preferred height and whose
 * content grows to their sum. Rows and list share one width.
 */
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/achievements/AchievementAllCompleteView.h"
#include "progression/achievements/AchievementHeadingView.h"
#include "progression/achievements/AchievementItemView.h"
#include "progression/achievements/AchievementView.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{
namespace
{

// The rows, the separators and the list's content derive their widths from this, but the positions
// inside the rows are plain numbers made for 900, so changing it means moving those too.
constexpr float RowWidth = 900.0f;
constexpr Engine::Color Ink{0.22f, 0.17f, 0.25f, 1.0f};
constexpr Engine::Color Paper{1.0f, 0.98f, 0.93f, 1.0f};
constexpr Engine::Color Track{0.85f, 0.82f, 0.78f, 1.0f};
constexpr Engine::Color Fill{0.42f, 0.78f, 0.36f, 1.0f};

// The height is given twice: the rect holds it when the row stands alone, and the layout element
// reports it to the list, which asks for preferred sizes.
void SizeRow(Engine::GameObject& root, float height)
{
    Engine::UI::RectTransform::Of(root).SetSizeDelta({RowWidth, height});
    auto& layout = root.AddComponent<Engine::UI::LayoutElement>();
    layout.SetPreferredHeight(height);
    layout.SetPreferredWidth(RowWidth);
}

// Text does not take presses, so a caption lying on a button leaves the press to the button.
Engine::UI::Text& NewText(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                          Engine::Vector2 size, int fontSize, Engine::UI::TextAnchor alignment)
{
    auto& text = AddLabel(NewRect(parent, std::move(name), position, size).gameObject(), fontSize);
    text.SetColor(Ink);
    text.SetRaycastTarget(false);
    text.SetAlignment(alignment);
    return text;
}

Engine::GameObject& NewSeparator(Engine::GameObject& root, float y)
{
    Engine::GameObject& line = NewRect(root, "Separator", {0.0f, y}, {RowWidth - 60.0f, 3.0f}).gameObject();
    AddImage(line, "", Ink).SetRaycastTarget(false);
    return line;
}

} // namespace

// Description over the progress bar, the reward at the right; the claim button takes the bar's
// place once the target is reached.
void BuildAchievementItem(Engine::GameObject& root)
{
    SizeRow(root, 110.0f);
    auto& row = root.AddComponent<Kestrix::Achievement::AchievementItemView>();
    // The label runs from -430 to 210 across, and the reward column, 200 wide around 330, from 230
    // to 430, which leaves a gap of 20 between them.
    row.label =
        NewText(root, "Label", {-110.0f, 25.0f}, {640.0f, 50.0f}, 30, Engine::UI::TextAnchor::MiddleLeft);
    auto& icon = AddImage(NewRect(root, "RewardIcon", {330.0f, 15.0f}, {60.0f, 60.0f}).gameObject(), "");
    icon.SetRaycastTarget(false);
    row.rewardIcon = icon;
    row.rewardLabel = NewText(root, "RewardLabel", {330.0f, -35.0f}, {200.0f, 40.0f}, 26,
                              Engine::UI::TextAnchor::MiddleCenter);

    Engine::GameObject& bar = NewRect(root, "ProgressBar", {-110.0f, -25.0f}, {640.0f, 36.0f}).gameObject();
    AddImage(bar, "panel", Track).SetRaycastTarget(false);
    auto& fill = AddImage(NewPanel(bar, "Fill"), "panel", Fill);
    fill.SetRaycastTarget(false);
    fill.SetFillAmount(0.0f);
    row.progressBar = bar;
    row.progressBarFill = fill;
    row.progressText = NewText(bar, "ProgressText", Engine::Vector2::zero(), {640.0f, 36.0f}, 24,
                               Engine::UI::TextAnchor::MiddleCenter);

    // The button has the same centre as the bar, so the two would overlap if both were shown. Its
    // 50 units of height reach from -50 to 0 and just meet the label above.
    Engine::UI::Button& claim =
        NewButton(root, "ClaimButton", {-110.0f, -25.0f}, {300.0f, 50.0f}, "button_green");
    NewText(claim.gameObject(), "Text", Engine::Vector2::zero(), {300.0f, 50.0f}, 30,
            Engine::UI::TextAnchor::MiddleCenter);
    // A new row starts in the unclaimed state, with the bar showing and the button hidden.
    claim.gameObject().SetActive(false);
    row.claimButton = claim;
    row.separator = NewSeparator(root, -53.0f);
}

void BuildAchievementHeading(Engine::GameObject& root)
{
    SizeRow(root, 70.0f);
    auto& heading = root.AddComponent<Kestrix::Achievement::AchievementHeadingView>();
    // The name ends at 80 and the reset texts begin at 100, so a long name and the timer do not
    // collide. The two reset lines share the right side, one above the centre and one below.
    heading.nameLabel =
        NewText(root, "Name", {-180.0f, 0.0f}, {520.0f, 60.0f}, 40, Engine::UI::TextAnchor::MiddleLeft);
    heading.resetLabel = NewText(root, "ResetLabel", {270.0f, 15.0f}, {340.0f, 30.0f}, 22,
                                 Engine::UI::TextAnchor::MiddleRight);
    heading.resetTime = NewText(root, "ResetTime", {270.0f, -15.0f}, {340.0f, 30.0f}, 26,
                                Engine::UI::TextAnchor::MiddleRight);
    heading.separator = NewSeparator(root, -33.0f);
}

// The closing line has the heading's height but a single centred text and no separator, as nothing
// needs dividing after it.
void BuildAchievementAllComplete(Engine::GameObject& root)
{
    SizeRow(root, 70.0f);
    auto& footer = root.AddComponent<Kestrix::Achievement::AchievementAllCompleteView>();
    footer.textLabel = NewText(root, "Text", Engine::Vector2::zero(), {RowWidth - 40.0f, 60.0f}, 28,
                               Engine::UI::TextAnchor::MiddleCenter);
}

// The scroll object is the fixed window, and the content inside it is the long strip that moves.
void BuildAchievementList(Engine::GameObject& parent)
{
    Engine::GameObject& object = NewPanel(parent, "AchievementView");
    auto& view = object.AddComponent<Kestrix::Achievement::AchievementView>();
    Engine::GameObject& scroll =
        NewRect(object, "Scroll", Engine::Vector2::zero(), {RowWidth + 20.0f, 1340.0f}).gameObject();
    // The mask takes its shape from a graphic on the same object, so this image must stay even
    // though the mask is told not to show it.
    AddImage(scroll, "", Engine::Color(1.0f, 1.0f, 1.0f, 0.01f));
    scroll.AddComponent<Engine::UI::Mask>().SetShowMaskGraphic(false);
    auto& scrolling = scroll.AddComponent<Engine::UI::ScrollRect>();
    auto& content = Engine::UI::RectTransform::Create(scroll, "Content");
    // Anchored and pivoted at the top centre, the content keeps its upper edge in place and grows
    // downwards as rows are added.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    // The height starts at zero because the size fitter sets it. A heading and two items give 70 +
    // 110 + 110 plus two gaps of 6, so 302.
    content.SetSizeDelta({RowWidth, 0.0f});
    auto& list = content.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
    list.SetSpacing(6.0f);
    // Rows keep their own heights instead of being stretched to share spare space.
    list.SetChildForceExpandHeight(false);
    list.SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    content.gameObject().AddComponent<Engine::UI::ContentSizeFitter>().SetVerticalFit(
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    scrolling.SetContent(&content);
    scrolling.SetHorizontal(false);
    // The view gets the content, not the scroll object: rows must be placed under it to be stacked
    // and scrolled.
    view.content = content.transform();
}

} // namespace Zoravel::Scenes
