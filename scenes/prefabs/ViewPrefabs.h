#pragma once

namespace Engine
{
class GameObject;
class Resources;
class Scene;
} // namespace Engine

namespace Kestrix::Views
{
class StoreView;
}

namespace Zoravel::UI
{
class ShopButton;
class SwitchBiomeButton;
}

namespace Zoravel::Tutorial
{
class TutorialManager;
namespace Boost
{
class BoostTutorialManager;
}
} // namespace Zoravel::Tutorial

namespace Zoravel::Views
{
class BoostView;
class SurpriseBoxView;
class TabbedJournalView;
class WelcomeBackView;
class WorldSelectorView;
}

namespace Zoravel::Scenes
{

// The templates of the shared dialogs, the generic side tab and the save picker's row, by their
// resource paths.
void BuildPopupDialog(Engine::GameObject& root);   // "Prefabs/pnlPopupDialog"
void BuildQuestionPopup(Engine::GameObject& root); // "Prefabs/pnlQuestionPopup"
void BuildUserPrompt(Engine::GameObject& root);    // "Prefabs/pnlUserPrompt"
void BuildGenericTab(Engine::GameObject& root);    // "Prefabs/Tabs/GenericTab"
void BuildSaveItem(Engine::GameObject& root);      // "Prefabs/pnlSaveItem"

// The news feed's item templates ("Prefabs/Feed/...Item") and its screen, inactive until shown,
// under the scene's camera canvas.
void BuildFeedHeaderItem(Engine::GameObject& root);
void BuildFeedTitleItem(Engine::GameObject& root);
void BuildFeedBodyItem(Engine::GameObject& root);
void BuildFeedFooterItem(Engine::GameObject& root);
void BuildFeedImageItem(Engine::GameObject& root);
void BuildFeedSeparatorItem(Engine::GameObject& root);
void BuildFeedView(Engine::GameObject& cameraCanvas);
// The boost screen, inactive until opened, under the scene's camera canvas, and its row templates
// ("Prefabs/pnlBoostStoreItem", "...InventoryItem", "Prefabs/pnlActiveBoostItem" and the free
// doubler's "Prefabs/pnlFreeBoostItem").
Views::BoostView& BuildBoostView(Engine::GameObject& cameraCanvas);
void RegisterBoostTemplates(Engine::Resources& resources);
void BuildBoostStoreItem(Engine::GameObject& root);
void BuildBoostInventoryItem(Engine::GameObject& root);
void BuildActiveBoostItem(Engine::GameObject& root);
void BuildFreeBoostItem(Engine::GameObject& root);
// The welcome-back dialog, inactive until queued, under the scene's camera canvas.
Views::WelcomeBackView& BuildWelcomeBackView(Engine::GameObject& cameraCanvas);

// The side-tab strip with the referral and survey tabs, the referral tab's template
// ("Prefabs/Tabs/ReferralTab"), the referral screen with its ten prize positions, the survey
// dialog and its answer row ("Prefabs/pnlSurveyAnswer"); the screens inactive until shown.
void BuildTabManager(Engine::GameObject& cameraCanvas);
void BuildReferralTab(Engine::GameObject& root);
void BuildReferralCodeView(Engine::GameObject& cameraCanvas);
void BuildSurveyAnswer(Engine::GameObject& root);
void BuildSurveyView(Engine::GameObject& cameraCanvas);

// The achievement list's row, heading and footer templates ("Prefabs/Achievements/...") and the
// list itself, filling the journal's achievements tab.
void BuildAchievementItem(Engine::GameObject& root);
void BuildAchievementHeading(Engine::GameObject& root);
void BuildAchievementAllComplete(Engine::GameObject& root);
void BuildAchievementList(Engine::GameObject& parent);

// The badge icon ("Prefabs/pnlBadgeItem"), the collection's row ("Prefabs/pnlBadgeCollectionItem")
// and the collection, inactive until shown, under the scene's camera canvas (both scenes hold it).
void BuildBadgeItem(Engine::GameObject& root);
void BuildBadgeCollectionItem(Engine::GameObject& root);
void BuildBadgeCollectionView(Engine::GameObject& cameraCanvas);
// The accessory list's cell ("Prefabs/pnlAccessoryBrowserItem"), the critter list's row
// ("Prefabs/pnlJournalItem") and the tabbed journal with both browsers and the achievement list,
// inactive until shown, under the world scene's camera canvas.
void BuildAccessoryBrowserItem(Engine::GameObject& root);
void BuildJournalItem(Engine::GameObject& root);
Views::TabbedJournalView& BuildTabbedJournalView(Engine::GameObject& cameraCanvas);
// The HUD's button that opens the journal.
void BuildJournalButton(Engine::GameObject& cameraCanvas, Views::TabbedJournalView& journal);

// The frenzy's HUD: the catch counter and the bonus widget, both waiting above the top edge; and
// the point off the board's right edge where butterflies appear.
void BuildButterflyHud(Engine::GameObject& cameraCanvas);
void BuildButterflySpawner(Engine::Scene& scene);

// The world selector's card ("Prefabs/pnlWorldSelectorItem"), its progress panels
// ("Prefabs/pnlWorldUnlockProgressMP", "...XP"), and the selector's own layout and carousel.
void BuildWorldSelectorItem(Engine::GameObject& root);
void BuildWorldUnlockProgressMP(Engine::GameObject& root);
void BuildWorldUnlockProgressXP(Engine::GameObject& root);
void BuildWorldSelectorContent(Views::WorldSelectorView& selector);

// The animal store, inactive until opened, and the HUD's store button that opens it.
Kestrix::Views::StoreView& BuildStoreView(Engine::GameObject& cameraCanvas);
UI::ShopButton& BuildShopButton(Engine::GameObject& cameraCanvas, Kestrix::Views::StoreView& store);
// The HUD's button to the world selector, shown after the first-run tutorial.
UI::SwitchBiomeButton& BuildSwitchBiomeButton(Engine::GameObject& cameraCanvas);

// The first-run and boost tutorials' step objects on a canvas of their own, "Tutorial".
void BuildTutorial(Engine::Scene& scene, Tutorial::TutorialManager& firstRun,
                   Tutorial::Boost::BoostTutorialManager& boost);
// The daily rewards and the party pass: the card bonus, the calendar and the prize track, each
// hidden until shown, and their cards, tiles and steps.
void BuildDailyBonusView(Engine::GameObject& cameraCanvas);
void BuildCalendarRewardView(Engine::GameObject& cameraCanvas);
void BuildPrizeTrackView(Engine::GameObject& cameraCanvas);
void RegisterDailyRewardTemplates(Engine::Resources& resources);
void BuildBonusBox(Engine::GameObject& root);         // "Prefabs/BonusBox"
void BuildCalendarItem(Engine::GameObject& root);     // "Prefabs/pnlCalendarItem"
void BuildPrizeTrackItem(Engine::GameObject& root);   // "Prefabs/pnlPrizeTrackItem"

// The opened-gift dialog in each of its three layouts, inactive until a gift opens, under the
// scene's camera canvas.
enum class SurpriseBoxLayout
{
    Old,
    New,
    New2,
};
Views::SurpriseBoxView& BuildSurpriseBoxView(Engine::GameObject& cameraCanvas, SurpriseBoxLayout layout);

} // namespace Zoravel::Scenes
