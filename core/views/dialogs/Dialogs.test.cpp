/*
 * Checks the dialogs by what a player would see and by what stays behind in the display queue: the
 * message popup, the yes/no question with or without a price, the popups queued by a signal, the
 * user prompt and the toggle button. Popups come from the display manager or are assembled by hand
 * and injected. The tests then fill them, press their buttons or hide them, and look at texts,
 * active objects, callbacks and whether the object is marked for destruction. That last mark
 * separates popups made for one use from those that are kept.
 */
#include "core/data/CostData.h"
#include "core/views/IconSprite.h"
#include "core/views/ViewsFixture.test.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "core/views/dialogs/ShowPopupDialogCommand.h"
#include "core/views/dialogs/ToggleButton.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace Kestrix::Views::Tests
{
namespace
{

using ::testing::ElementsAre;
using Zoravel::Data::CostData;
using CurrencyType = Kestrix::Data::CurrencyType;

class DialogsTest : public ViewsFixture
{
protected:
    // The cast to a reference throws std::bad_cast if the manager hands out another type, so a
    // wrong template fails at once and not at a later check.
    PopupDialogView& NewPopup() { return dynamic_cast<PopupDialogView&>(display->NewPopupView()); }

    // A question popup as its template makes it, injected; its buttons work from the next frame.
    QuestionPopupView& NewQuestion()
    {
        auto& root = Engine::UI::RectTransform::Create(*cameraCanvas, "pnlQuestionPopup(Clone)").gameObject();
        root.AddComponent<Engine::UI::Canvas>();
        auto& popup = root.AddComponent<QuestionPopupView>();
        const auto part = [&root](const char* name) -> Engine::GameObject&
        { return Engine::UI::RectTransform::Create(root, name).gameObject(); };
        // The caption is a child object with its own Text, because
        // AnswersRunAfterTheQuestionLeftTheQueue reads the button's label through
        // GetComponentInChildren.
        const auto button = [&](const char* name)
        {
            Engine::GameObject& object = part(name);
            Engine::UI::RectTransform::Create(object, "Caption")
                .gameObject()
                .AddComponent<Engine::UI::Text>();
            return Engine::Ref<Engine::UI::Button>(object.AddComponent<Engine::UI::Button>());
        };
        popup.Message = part("Message").AddComponent<Engine::UI::Text>();
        popup.YesButton = button("Yes");
        popup.NoButton = button("No");
        popup.GemButton = button("Gem");
        popup.GemText = part("GemText").AddComponent<Engine::UI::Text>();
        popup.Icon = part("Icon").AddComponent<Engine::UI::Image>();
        popup.CurrencyIcon = part("CurrencyIcon").AddComponent<Engine::UI::Image>();
        container.Inject(popup);
        harness.Step();
        return popup;
    }

    static bool Shown(const Engine::Ref<Engine::UI::Button>& button)
    {
        return button->gameObject().activeSelf();
    }
};

TEST_F(DialogsTest, AMessageAloneShowsTheShineTheRewardSoundAndTheCloseButton)
{
    PopupDialogView& popup = NewPopup();
    // No options, icon or close action are given here, so the checks below describe the defaults
    // of this short form: shine, close button and reward sound on, icon object off.
    popup.Display("Saved!", false);
    EXPECT_EQ(popup.Message->text(), "Saved!");
    EXPECT_TRUE(popup.ShineEffect->activeSelf());
    EXPECT_TRUE(popup.CloseButtonEnabled());
    EXPECT_FALSE(popup.Icon->gameObject().activeSelf());
    EXPECT_EQ(popup.Icon->sprite(), nullptr);
    EXPECT_EQ(Count("reward"), 1);
    EXPECT_EQ(display->ActiveViewName(), "pnlPopupDialog(Clone)");
}

TEST_F(DialogsTest, OptionsNoneShowNeitherShineNorCloseButton)
{
    PopupDialogView& popup = NewPopup();
    popup.Display("Hello", IconSprite("House"), PopupOptions::None, true);
    EXPECT_FALSE(popup.ShineEffect->activeSelf());
    EXPECT_FALSE(popup.CloseButtonEnabled());
    EXPECT_EQ(Count("reward"), 0);
    EXPECT_TRUE(popup.Icon->gameObject().activeSelf());
    EXPECT_EQ(popup.Icon->sprite()->id(), "House");
}

TEST_F(DialogsTest, HideRunsTheCloseActionThenTheMadePopupGoes)
{
    PopupDialogView& popup = NewPopup();
    int closed = 0;
    // Hide is called directly, without a press on the close button, which shows that the close
    // action belongs to hiding itself.
    popup.Display(
        "Bye", nullptr, PopupOptions::ShowCloseButton, [&] { ++closed; }, false);
    popup.Hide();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(display->NothingDisplayed());
    EXPECT_TRUE(popup.gameObject().IsMarkedForDestroy());
}

TEST_F(DialogsTest, TheScenePopupIsReusedAndEachDisplayReplacesItsCloseAction)
{
    // The store view has priority 5 and is shown first, so the popup's content can be checked
    // while the popup is still waiting behind it.
    PlainView& top = MakeView("Store", 5);
    top.Show();
    auto& root = Engine::UI::RectTransform::Create(*cameraCanvas, "PopupDialog").gameObject();
    root.SetActive(false);
    auto& popup = root.AddComponent<PopupDialogView>();
    popup.Message =
        Engine::UI::RectTransform::Create(root, "Message").gameObject().AddComponent<Engine::UI::Text>();
    container.Inject(popup);

    int first = 0;
    popup.Display(
        "First", nullptr, PopupOptions::None, [&] { ++first; }, false);
    // Under a higher priority it waits, inactive, with its content set.
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(popup.Message->text(), "First");
    // The second call passes an empty action. It must remove the first one, so hiding the popup
    // later leaves the counter at 0.
    popup.Display("Second", nullptr, PopupOptions::None, {}, false);
    top.Hide();
    EXPECT_TRUE(root.activeSelf());
    popup.Hide();
    EXPECT_EQ(first, 0);
    // This popup was built in the scene and not by NewPopupView, so hiding it leaves the object
    // alive for the next message.
    EXPECT_FALSE(root.IsMarkedForDestroy());
    EXPECT_TRUE(display->NothingDisplayed());
}

TEST_F(DialogsTest, AQuestionShowsItsPriceInTheCurrencysForm)
{
    gameData.CurrencyIcons[CurrencyType::Hearts] = "HeartIcon";
    gameData.CurrencyIcons[CurrencyType::Gems] = "GemIcon";
    struct Case
    {
        CurrencyType currency;
        const char* price;
        const char* icon;
    };
    // The same amount of 1500 is used for both currencies, so only the form differs: hearts are
    // shortened to "1.50K", while gems are written out as "1,500".
    const Case cases[] = {
        {CurrencyType::Hearts, "1.50K", "HeartIcon"},
        {CurrencyType::Gems, "1,500", "GemIcon"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.price);
        QuestionPopupView& question = NewQuestion();
        question.Display(
            "Buy it?", nullptr, [] {}, CostData{c.currency, 1500.0f});
        EXPECT_EQ(question.GemText->text(), c.price);
        EXPECT_EQ(question.CurrencyIcon->sprite()->id(), c.icon);
        EXPECT_TRUE(Shown(question.GemButton));
        EXPECT_FALSE(Shown(question.YesButton));
        EXPECT_TRUE(Shown(question.NoButton)); // as the template has it
        // Answering closes this question before the next case creates its own, so the two cases do
        // not share the queue.
        question.NoButton->Press();
        harness.Step();
    }
}

TEST_F(DialogsTest, AQuestionWithoutPriceShowsYesAndNoOnlyWithANoAction)
{
    QuestionPopupView& withNo = NewQuestion();
    withNo.Display(
        "Sure?", nullptr, [] {}, [] {}, std::nullopt);
    EXPECT_TRUE(Shown(withNo.YesButton));
    EXPECT_TRUE(Shown(withNo.NoButton));
    EXPECT_FALSE(Shown(withNo.GemButton));
    withNo.NoButton->Press();

    QuestionPopupView& yesOnly = NewQuestion();
    // Here nullopt stands for the price and no action for No is passed at all, which is what hides
    // that button; the call above passes an empty action and keeps it.
    yesOnly.Display(
        "Done.", nullptr, [] {}, std::nullopt);
    EXPECT_TRUE(Shown(yesOnly.YesButton));
    EXPECT_FALSE(Shown(yesOnly.NoButton));
    EXPECT_FALSE(Shown(yesOnly.GemButton));
}

TEST_F(DialogsTest, AnswersRunAfterTheQuestionLeftTheQueue)
{
    QuestionPopupView& question = NewQuestion();
    std::vector<std::string> answers;
    // The callback asks the display manager at the moment it runs. The text "yes, gone" therefore
    // proves that the question had already left the queue, so an answer may open another dialog
    // without finding the old one in its way.
    question.Display(
        "Sure?", "Go", nullptr, [&] { answers.push_back(display->NothingDisplayed() ? "yes, gone" : "yes"); },
        "Stay", [&] { answers.push_back("no"); }, std::nullopt);
    EXPECT_EQ(question.YesButton->GetComponentInChildren<Engine::UI::Text>()->text(), "Go");
    EXPECT_EQ(question.NoButton->GetComponentInChildren<Engine::UI::Text>()->text(), "Stay");
    EXPECT_TRUE(question.DestroyOnClose());
    EXPECT_EQ(question.GetComponent<Engine::UI::Canvas>()->sortingLayerName(), "PopupUI");
    question.YesButton->Press();
    EXPECT_THAT(answers, ElementsAre("yes, gone"));
    EXPECT_TRUE(question.gameObject().IsMarkedForDestroy());
}

TEST_F(DialogsTest, EachPopupSignalQueuesAPopupOfItsOwn)
{
    gameData.CloudIcon = "Cloud";
    texts.Set("CLOUD_SAVED", "Your game is saved");
    Di::SignalBus bus;
    bus.Declare<ShowPopupDialogCommand::Signal>();
    PopupDialogView& scenePopup = NewPopup();
    ShowPopupDialogCommand command(gameData, bus, *display, texts, scenePopup);

    bus.Fire(ShowPopupDialogCommand::Signal{"CLOUD_SAVED", PopupOptions::ShowCloseButton});
    bus.Fire(ShowPopupDialogCommand::Signal{"MISSING"});
    // The argument true includes inactive objects. It is needed because the first popup is
    // inactive while the second is on top, and without it the list would be shorter than 3.
    auto popups = cameraCanvas->GetComponentsInChildren<PopupDialogView>(true);
    ASSERT_EQ(popups.size(), 3u); // the scene's own and two new ones
    PopupDialogView& first = *popups[1];
    PopupDialogView& second = *popups[2];
    EXPECT_EQ(first.Message->text(), "Your game is saved");
    EXPECT_EQ(first.Icon->sprite()->id(), "Cloud");
    // The later popup is on top; the first waits with its content set.
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(first.CloseButton->activeSelf());
    // An unknown key comes back between dollar signs, so a missing text shows up on screen and
    // does not stop the popup. This signal also names no options, and no close button appears.
    EXPECT_EQ(second.Message->text(), "$MISSING$");
    EXPECT_FALSE(second.CloseButton->activeSelf());

    // Each popup is hidden and destroyed on its own: closing the second must leave the first
    // unmarked, as they share the command but not the object.
    second.Hide();
    EXPECT_TRUE(second.gameObject().IsMarkedForDestroy());
    EXPECT_FALSE(first.gameObject().IsMarkedForDestroy());
    first.Hide();
    EXPECT_TRUE(first.gameObject().IsMarkedForDestroy());

    // After Dispose the command must no longer listen. The count stays at 3 because the two hidden
    // popups are only marked and no frame has been stepped since; a fourth would mean that the
    // signal still arrived.
    command.Dispose();
    bus.Fire(ShowPopupDialogCommand::Signal{"CLOUD_SAVED"});
    EXPECT_EQ(cameraCanvas->GetComponentsInChildren<PopupDialogView>(true).size(), 3u);
}

TEST_F(DialogsTest, TheUserPromptAgreesAndClosesOrHidesAndGoes)
{
    auto& agreed = dynamic_cast<UserPromptDialogView&>(display->NewUserPromptView());
    int accepted = 0;
    agreed.SetParams("Rate us", "Do you like it?", IconSprite("Star"), [&] { ++accepted; });
    EXPECT_EQ(agreed.Title->text(), "Rate us");
    EXPECT_EQ(agreed.Body->text(), "Do you like it?");
    EXPECT_EQ(agreed.Sprite->sprite()->id(), "Star");
    // Agreeing runs the callback and takes the prompt out of the queue, but the object stays. The
    // No button below takes the other way: no callback, and the object is marked for destruction.
    agreed.YesButton->Press();
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(display->NothingDisplayed());
    EXPECT_FALSE(agreed.gameObject().IsMarkedForDestroy()); // Close never destroys

    auto& declined = dynamic_cast<UserPromptDialogView&>(display->NewUserPromptView());
    // Both prompts share one counter, so it has to stay at 1 after the refusal. The empty body and
    // the null sprite are accepted as well.
    declined.SetParams("Follow us", "", nullptr, [&] { ++accepted; });
    declined.NoButton->Press();
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(declined.gameObject().IsMarkedForDestroy());
}

TEST_F(DialogsTest, TheToggleReportsEverySetAndShowsItsState)
{
    texts.Set("BUTTON_ON", "ON");
    texts.Set("BUTTON_OFF", "OFF");
    auto& root = harness.activeScene().CreateGameObject("Toggle");
    auto& toggle = root.AddComponent<ToggleButton>();
    toggle.Label =
        Engine::UI::RectTransform::Create(root, "Label").gameObject().AddComponent<Engine::UI::Text>();
    toggle.OnGraphic = root.CreateChild("On");
    toggle.OffGraphic = root.CreateChild("Off");
    toggle.Construct({texts});
    std::vector<bool> heard;
    // The connection is kept in a named variable because the subscription ends with it; as a
    // temporary it would be gone before the first SetStatus.
    Engine::ScopedConnection listen = toggle.OnToggle().Add([&](bool value) { heard.push_back(value); });

    toggle.SetStatus(false); // the same value still raises the event
    EXPECT_EQ(toggle.Label->text(), "OFF");
    EXPECT_FALSE(toggle.OnGraphic->activeSelf());
    EXPECT_TRUE(toggle.OffGraphic->activeSelf());
    toggle.ToggleStatus();
    EXPECT_TRUE(toggle.Status());
    EXPECT_EQ(toggle.Label->text(), "ON");
    EXPECT_TRUE(toggle.OnGraphic->activeSelf());
    EXPECT_FALSE(toggle.OffGraphic->activeSelf());
    // Two changes were requested and two were heard, in order: false from SetStatus, though the
    // state was already off, then true from ToggleStatus.
    EXPECT_THAT(heard, ElementsAre(false, true));
}

} // namespace
} // namespace Kestrix::Views::Tests
