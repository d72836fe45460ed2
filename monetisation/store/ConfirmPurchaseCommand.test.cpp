/*
 * Runs the command against a real popup built from a bare template, in a small scene with its own
 * container. ConfirmWorld sets all of this up and counts two things: the popups announced through
 * OnInvoke and the times the yes callback ran. The tests compare those counts with what is left in
 * the scene, for a free spend and for one spend in each currency.
 */
#include "monetisation/store/ConfirmPurchaseCommand.h"

#include "core/data/GameData.h"
#include "core/testing/BareQuestionPopup.h"
#include "core/testing/FakeSharedOverlayView.h"
#include "core/testing/FakeViewDisplayManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/FakeTextProvider.test.h"
#include "core/views/AudioClips.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>

namespace Zoravel::Commands
{
namespace
{

using Kestrix::Data::CurrencyType;
using Kestrix::Views::QuestionPopupView;

// The command in a scene with a camera canvas and the question popup's template.
struct ConfirmWorld
{
    // The order matters: the template and the scene are registered first, loading the scene then
    // fills canvas and audio, and only after that can audio be dereferenced for its binding. The
    // factory is resolved once the container has started.
    ConfirmWorld()
    {
        harness.runtime().resources().RegisterTemplate(QuestionPopupView::TemplatePath,
                                                        Kestrix::Testing::BuildBareQuestionPopup);
        harness.RegisterScene(
            "Main", 0,
            [this](Engine::Scene& scene)
            {
                canvas = &Engine::Testing::CreateCanvas(scene, "CameraCanvas").gameObject();
                audio = &scene.CreateGameObject("AudioClips").AddComponent<Kestrix::Views::AudioClips>();
            });
        harness.LoadScene(0);
        container.AttachScene(harness.runtime(), &harness.activeScene());
        container.Bind<Kestrix::Views::ISharedOverlayView>().FromInstance<Kestrix::Views::ISharedOverlayView>(
            overlay);
        container.Bind<Kestrix::Views::AudioClips>().FromInstance(*audio);
        container.Bind<Kestrix::Views::IViewDisplayManager>()
            .FromInstance<Kestrix::Views::IViewDisplayManager>(display);
        container.Bind<Data::GameData>().FromInstance(gameData);
        container.Bind<Kestrix::Util::NumberFormatter>().FromInstance(formatter);
        container.BindFactory<QuestionPopupView::Factory>().FromComponentInNewPrefabResource(
            QuestionPopupView::TemplatePath);
        container.Start();
        command.emplace(container.Resolve<QuestionPopupView::Factory>(), texts);
        // Subscribed before any Ask, so the first popup is recorded too.
        shown_ = command->OnInvoke().Add([this](QuestionPopupView& popup) { invoked.push_back(&popup); });
    }
    // A destructor body runs before the members are destroyed, so the container is disposed while
    // the objects bound into it still exist.
    ~ConfirmWorld() { container.Dispose(); }

    void Ask(CurrencyType currency, float cost)
    {
        command->Invoke("Double hearts", nullptr, Data::CostData{currency, cost}, [this] { ++yes; });
        // One frame passes after the request, so the checks see the scene as it stands after a
        // step.
        harness.Step();
    }

    // Members are built in this order and destroyed in reverse. The formatter needs texts before
    // it, and the bound fakes, formatter and game data come before the container so that they
    // outlive it.
    Engine::Testing::Harness harness;
    Engine::GameObject* canvas = nullptr;
    Kestrix::Views::AudioClips* audio = nullptr;
    Kestrix::Testing::FakeSharedOverlayView overlay;
    Kestrix::Testing::FakeViewDisplayManager display;
    Kestrix::Localization::Tests::FakeTextProvider texts{
        {{"BUY_FOR_GEMS", "Buy it for gems?"}, {"BUY_FOR_HEARTS", "Buy it for hearts?"}}};
    Kestrix::Util::NumberFormatter formatter{texts};
    Data::GameData gameData;
    Di::Container container;
    std::optional<ConfirmPurchaseCommand> command;
    // Raw pointers that don't keep a popup alive: once it has been answered and the frame stepped,
    // they must not be followed.
    std::vector<QuestionPopupView*> invoked;
    int yes = 0;

private:
    // Declared last and so destroyed first, which ends the subscription before the command and the
    // list it writes to go away.
    Engine::ScopedConnection shown_;
};

TEST(ConfirmPurchaseCommandTest, AFreeSpendRunsAtOnceShowingNothing)
{
    ConfirmWorld world;
    world.Ask(CurrencyType::Gems, 0.0f);
    EXPECT_EQ(world.yes, 1);
    // The callback count alone would not show that the popup was skipped, so both the event and
    // the scene are checked.
    EXPECT_TRUE(world.invoked.empty());
    EXPECT_TRUE(world.harness.activeScene().FindComponents<QuestionPopupView>(true).empty());
}

TEST(ConfirmPurchaseCommandTest, ASpendAsksOnTheCameraCanvasWithItsCurrencysLineAndRunsOnlyOnYes)
{
    struct Case
    {
        CurrencyType currency;
        const char* message;
        bool confirm;
    };
    // The two cases split the answers between them: gems are confirmed and hearts refused. Each
    // builds a fresh world, so counts start from zero.
    for (const Case& c : {Case{CurrencyType::Gems, "Double hearts\nBuy it for gems?", true},
                          Case{CurrencyType::Hearts, "Double hearts\nBuy it for hearts?", false}})
    {
        SCOPED_TRACE(c.message);
        ConfirmWorld world;
        world.Ask(c.currency, 25.0f);
        ASSERT_EQ(world.invoked.size(), 1u);
        // This reference is good until the step after the button press, so everything about the
        // popup is checked before then.
        QuestionPopupView& popup = *world.invoked.front();
        EXPECT_EQ(popup.transform().parent(), &world.canvas->transform());
        EXPECT_TRUE(popup.DestroyOnClose());
        EXPECT_EQ(popup.Message->text(), c.message);
        EXPECT_TRUE(popup.GemButton->gameObject().activeSelf()) << "the price sits on the yes side";
        EXPECT_EQ(world.yes, 0) << "nothing is spent before the answer";

        (c.confirm ? popup.GemButton : popup.NoButton)->Press();
        world.harness.Step();
        EXPECT_EQ(world.yes, c.confirm ? 1 : 0);
        EXPECT_TRUE(world.harness.activeScene().FindComponents<QuestionPopupView>(true).empty())
            << "the answered popup is destroyed with the frame";
    }
}

} // namespace
} // namespace Zoravel::Commands
