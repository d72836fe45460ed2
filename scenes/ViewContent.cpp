/*
 * Gives a runtime what it needs to show the shared dialogs, feed, achievements, badges, stores and
 * the error scene. Item and dialog builders go into the runtime's resources by path, larger groups
 * are added by helper functions that receive the same resources, and the error scene and the
 * support settings go to the scene manager and the loaders. Nothing is returned or kept here: all
 * the state lives in the runtime passed in, so a second runtime needs its own call.
 */
#include "scenes/ViewContent.h"

#include "core/util/errors/SupportSettings.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "core/views/tabs/Tab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "progression/accessories/AccessoryBrowserItemView.h"
#include "progression/achievements/AchievementAllCompleteView.h"
#include "progression/achievements/AchievementHeadingView.h"
#include "progression/achievements/AchievementItemView.h"
#include "progression/badges/BadgeCollectionItemView.h"
#include "progression/badges/BadgeItemView.h"
#include "progression/journal/JournalItemView.h"
#include "scenes/ErrorScene.h"
#include "scenes/prefabs/AdViews.h"
#include "scenes/prefabs/PackViews.h"
#include "scenes/prefabs/StoreViews.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "services/cloudsave/views/SaveItemView.h"
#include "services/feed/FeedBodyItemView.h"
#include "services/feed/FeedFooterItemView.h"
#include "services/feed/FeedHeaderItemView.h"
#include "services/feed/FeedImageItemView.h"
#include "services/feed/FeedSeparatorItemView.h"
#include "services/feed/FeedTitleItemView.h"
#include "services/surveys/SurveyAnswerView.h"

namespace Zoravel::Scenes
{

// Call it before the first instantiation of these templates and before the scene "Error" is
// loaded, since both are looked up by what is registered here.
void RegisterViewContent(Engine::Runtime& runtime)
{
    Engine::Resources& resources = runtime.resources();
    // The keys are constants of the view classes, so the code that instantiates a view and this
    // registration use the same string. A new view needs a line here as well as a builder.
    resources.RegisterTemplate(Kestrix::Views::PopupDialogView::TemplatePath, BuildPopupDialog);
    resources.RegisterTemplate(Kestrix::Views::QuestionPopupView::TemplatePath, BuildQuestionPopup);
    resources.RegisterTemplate(Kestrix::Views::UserPromptDialogView::TemplatePath, BuildUserPrompt);
    resources.RegisterTemplate(Kestrix::Views::Tab::GenericTemplatePath, BuildGenericTab);
    resources.RegisterTemplate(Views::FeedHeaderItemView::TemplatePath, BuildFeedHeaderItem);
    resources.RegisterTemplate(Views::FeedTitleItemView::TemplatePath, BuildFeedTitleItem);
    resources.RegisterTemplate(Views::FeedBodyItemView::TemplatePath, BuildFeedBodyItem);
    resources.RegisterTemplate(Views::FeedFooterItemView::TemplatePath, BuildFeedFooterItem);
    resources.RegisterTemplate(Views::FeedImageItemView::TemplatePath, BuildFeedImageItem);
    resources.RegisterTemplate(Views::FeedSeparatorItemView::TemplatePath, BuildFeedSeparatorItem);
    resources.RegisterTemplate(Kestrix::CloudSave::Views::SaveItemView::TemplatePath, BuildSaveItem);
    resources.RegisterTemplate(Kestrix::Achievement::AchievementItemView::TemplatePath, BuildAchievementItem);
    resources.RegisterTemplate(Kestrix::Achievement::AchievementHeadingView::TemplatePath, BuildAchievementHeading);
    resources.RegisterTemplate(Kestrix::Achievement::AchievementAllCompleteView::TemplatePath,
                               BuildAchievementAllComplete);
    resources.RegisterTemplate(Badge::BadgeItemView::TemplatePath, BuildBadgeItem);
    resources.RegisterTemplate(Badge::BadgeCollectionItemView::TemplatePath, BuildBadgeCollectionItem);
    resources.RegisterTemplate(Views::AccessoryBrowserItemView::TemplatePath, BuildAccessoryBrowserItem);
    resources.RegisterTemplate(Views::JournalItemView::TemplatePath, BuildJournalItem);
    // These helpers choose their own paths, so look for an ad, boost, store, pack or daily reward
    // template in them rather than in this list.
    RegisterAdTemplates(resources);
    RegisterBoostTemplates(resources);
    RegisterStoreTemplates(resources);
    RegisterPackTemplates(resources);
    RegisterDailyRewardTemplates(resources);
    // This path is written out instead of taken from a view class, so the compiler cannot tie it
    // to its users: change it together with every place that names it.
    resources.RegisterTemplate("Prefabs/Tabs/ReferralTab", BuildReferralTab);
    resources.RegisterTemplate(Kestrix::Views::SurveyAnswerView::TemplatePath, BuildSurveyAnswer);
    // The scene can be found by its name or by its build index, 3, which must stay different from
    // the indices of the other scenes.
    runtime.scenes().Register("Error", ErrorSceneBuildIndex, BuildErrorScene);
    // This goes to the runtime's loaders, not to its resources, because it registers a way to read
    // an asset and not an object to build.
    Kestrix::Util::SupportSettings::RegisterLoader(runtime.loaders());
}

} // namespace Zoravel::Scenes
