/*
 * Checks, with the shipped assets, that registered templates come out with their references filled
 * and that the error scene shows its text and opens a support mail. The template tests start a
 * harness, register the content, instantiate by path and look at the view's fields. The error
 * scene test also builds a project container from fakes and a real session, loads the scene, steps
 * once and presses the button. Language and save path are static state that outlives a harness, so
 * that test resets them at its end.
 */
#include "scenes/ViewContent.h"

#include "core/data/GameData.h"
#include "core/save/SavePath.h"
#include "core/save/session/PlayerSessionData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "core/util/ads/FakeAdMediator.h"
#include "core/util/errors/ErrorDialog.h"
#include "core/util/localization/Language.h"
#include "core/util/localization/LocalizedTextProvider.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "core/views/tabs/Tab.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/ProjectContext.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/feed/FeedBodyItemView.h"
#include "services/feed/FeedFooterItemView.h"
#include "services/feed/FeedHeaderItemView.h"
#include "services/feed/FeedImageItemView.h"
#include "services/feed/FeedSeparatorItemView.h"
#include "services/feed/FeedTitleItemView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace Zoravel::Scenes::Tests
{
namespace
{

using ::testing::StartsWith;

// The assets folder comes from the build as a macro, so the tests read the real files and do not
// depend on the working directory.
Engine::Testing::Harness::Options ShippedAssets()
{
    Engine::Testing::Harness::Options options;
    options.assetsRoot = KX_ASSETS_DIR;
    return options;
}

// A view's parts are references filled in by its builder, and one left out would show up only when
// the view is used. Each check below joins a view's references with &&, so a failure tells which
// view is incomplete but not which part.
TEST(ViewTemplates, EveryPartOfTheDialogsAndTheTabIsSet)
{
    Engine::Testing::Harness harness(ShippedAssets());
    RegisterViewContent(harness.runtime());
    Engine::Resources& resources = harness.runtime().resources();

    // The component is fetched from the instantiated root itself, so the builder must put the view
    // there and not on a child.
    auto& popup = *resources.Instantiate(Kestrix::Views::PopupDialogView::TemplatePath)
                       .GetComponent<Kestrix::Views::PopupDialogView>();
    EXPECT_TRUE(popup.Message && popup.Icon && popup.ShineEffect && popup.CloseButton);
    EXPECT_TRUE(popup.IconOptions().House);

    auto& question = *resources.Instantiate(Kestrix::Views::QuestionPopupView::TemplatePath)
                          .GetComponent<Kestrix::Views::QuestionPopupView>();
    EXPECT_TRUE(question.Message && question.YesButton && question.NoButton && question.GemButton &&
                question.GemText && question.Icon && question.CurrencyIcon);

    // The object is kept as well as its view, because the last check on it searches by path from
    // the root.
    Engine::GameObject& promptObject =
        resources.Instantiate(Kestrix::Views::UserPromptDialogView::TemplatePath);
    auto& prompt = *promptObject.GetComponent<Kestrix::Views::UserPromptDialogView>();
    EXPECT_TRUE(prompt.Title && prompt.Body && prompt.Sprite && prompt.YesButton && prompt.NoButton);
    // Comparing addresses proves more than a set reference: the No button must be the very object
    // called "Cancel" under "pnlQuestion".
    EXPECT_EQ(promptObject.transform().Find("pnlQuestion/Cancel"), &prompt.NoButton->transform());

    auto& tab =
        *resources.Instantiate(Kestrix::Views::Tab::GenericTemplatePath).GetComponent<Kestrix::Views::Tab>();
    EXPECT_TRUE(tab.BackgroundImage && tab.IconImage && tab.NotificationDot && tab.TimerLabel && tab.Button);
    // The dot has to exist but start hidden, so a new tab does not announce anything until it is
    // told to.
    EXPECT_FALSE(tab.NotificationDot->gameObject().activeSelf());
}

TEST(ViewTemplates, EveryFeedItemCarriesItsPartsAndItsLinkButton)
{
    Engine::Testing::Harness harness(ShippedAssets());
    RegisterViewContent(harness.runtime());
    Engine::Resources& resources = harness.runtime().resources();
    // The pointer argument only carries the type from which Item is deduced. It is null at each
    // call and is never read, so the lambda needs no explicit template argument.
    auto make = [&resources]<class Item>(const Item*) -> Item&
    { return *resources.Instantiate(Item::TemplatePath).template GetComponent<Item>(); };
    auto& header = make(static_cast<Views::FeedHeaderItemView*>(nullptr));
    EXPECT_TRUE(header.headerText && header.tapButton);
    auto& title = make(static_cast<Views::FeedTitleItemView*>(nullptr));
    EXPECT_TRUE(title.titleText && title.titleBackground && title.tapButton);
    auto& body = make(static_cast<Views::FeedBodyItemView*>(nullptr));
    EXPECT_TRUE(body.bodyText && body.tapButton);
    auto& footer = make(static_cast<Views::FeedFooterItemView*>(nullptr));
    EXPECT_TRUE(footer.footerText && footer.tapButton);
    auto& image = make(static_cast<Views::FeedImageItemView*>(nullptr));
    EXPECT_TRUE(image.feedImage && image.tapButton);
    EXPECT_NE(&make(static_cast<Views::FeedSeparatorItemView*>(nullptr)), nullptr);
}

// What the project container holds for the error scene.
class RunInstaller final : public Di::Installer
{
public:
    // The installer stores references and owns nothing, so the runtime, the game data and the
    // session must outlive the container that it fills.
    RunInstaller(Engine::Runtime& runtime, Zoravel::Data::GameData& gameData,
                 SessionData::IPlayerSessionData& session)
        : runtime_(runtime), gameData_(gameData), session_(session)
    {
    }
    void InstallBindings(Di::Container& container) override
    {
        // Existing objects are bound, so the scene works on the same game data and session that
        // the test set up. The session is bound by its interface, and users must ask for that
        // type.
        container.Bind<Engine::Runtime>().FromInstance(runtime_);
        container.Bind<Zoravel::Data::GameData>().FromInstance(gameData_);
        container.Bind<SessionData::IPlayerSessionData>().FromInstance(session_);
    }

private:
    Engine::Runtime& runtime_;
    Zoravel::Data::GameData& gameData_;
    SessionData::IPlayerSessionData& session_;
};

TEST(ErrorScene, ShowsItsTextsAndOpensTheSupportMail)
{
    // The fakes and the game data are declared outside the inner block, so they are destroyed
    // after the session and the harness that use them.
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Kestrix::Util::Ads::Mediation::FakeAdMediator adMediator;
    Zoravel::Data::GameData gameData;
    // A fixed language makes the expected title independent of the machine's own settings.
    gameData.LanguageOverride = Kestrix::Localization::Language::de;
    Kestrix::SaveData::SavePath::Reset();
    {
        Engine::Testing::Harness harness(ShippedAssets());
        // The session takes the harness's clock, so it is created after the harness and destroyed
        // before it.
        SessionData::PlayerSessionData session(lifecycle, adMediator, analytics, harness.runtime().time());
        // A known id lets the test find it again in the mail's subject.
        session.SetLastIncidentId(Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e"));
        RegisterViewContent(harness.runtime());
        std::vector<std::unique_ptr<Di::Installer>> installers;
        installers.push_back(std::make_unique<RunInstaller>(harness.runtime(), gameData, session));
        // The project container must stand before the scene is loaded, because the scene takes its
        // game data and session from it.
        Di::ProjectContext project(harness.runtime(), std::move(installers));

        Engine::Scene& scene = harness.LoadScene("Error");
        harness.Step();
        EXPECT_EQ(scene.Find("ErrorPanel/Title")->GetComponent<Engine::UI::Text>()->text(),
                  "Etwas ist schiefgelaufen");
        auto* button = scene.Find("ErrorPanel/ContactSupport")->GetComponent<Engine::UI::Button>();
        button->Press();
        // In the encoded link %20 is a space and %23 is "#", so the subject ends in "Ref # " and
        // the id set above. Only the start is compared, which leaves the rest of the body free to
        // change.
        EXPECT_THAT(harness.runtime().application().openedUrls().back(),
                    StartsWith("mailto:support@tarnwick.example?subject=Tarnwick%20Error%20Ref%20%23%20"
                               "0f8fad5b-d9cb-469f-a165-70867728950e&body=Please%20describe"));
        // The runtime is shut down while the container and the session still exist; leaving the
        // block would destroy them before the harness.
        harness.runtime().Shutdown();
    }
    // Without this reset, later tests in the same process would inherit German texts.
    Kestrix::Localization::LocalizedTextProvider::SetCurrentLanguage(Kestrix::Localization::Language::Auto);
    Kestrix::SaveData::SavePath::Reset();
}

} // namespace
} // namespace Zoravel::Scenes::Tests
