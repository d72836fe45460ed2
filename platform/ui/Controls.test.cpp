/*
 * Plays user input against real controls on one canvas and checks the values and events that come
 * out. The fixture holds a harness, an event system fed by a pointer driver, and a canvas. Tests
 * build most controls with Make, tap or drag in screen pixels, and compare the order of callbacks
 * in a shared log. What needs no pointer is stepped or called directly.
 */
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/testing/PointerDriver.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedTextBase.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace Engine::UI
{
namespace
{

using ::testing::ElementsAre;

class ControlsTest : public ::testing::Test
{
protected:
    ControlsTest()
        : events(harness.runtime()), pointer(harness, events),
          canvas(Testing::CreateCanvas(harness.activeScene(), "canvas"))
    {
        // A square of 1000 pixels keeps the sums easy: the safe area's anchors below are its
        // pixels divided by 1000.
        harness.runtime().device().SetScreenSize(1000, 1000);
    }

    template <class Control>
    Control& Make(std::string name, Vector2 position, Vector2 size)
    {
        RectTransform& rect = Testing::CreateRect(canvas.gameObject(), std::move(name), position, size);
        rect.gameObject().AddComponent<Image>();
        return rect.gameObject().AddComponent<Control>();
    }

    // Members are built in declaration order, so the harness must stand before the event system,
    // pointer and canvas that need it. The log comes first to be destroyed last, after everything
    // that may still hold a callback writing to it.
    std::vector<std::string> log;
    Testing::Harness harness;
    EventSystem events;
    Testing::PointerDriver pointer;
    Canvas& canvas;
};

TEST_F(ControlsTest, ButtonListenersCanBeRemovedOneByOneOrAll)
{
    auto& button = Make<Button>("button", {0.0f, 0.0f}, {100.0f, 100.0f});
    ScopedConnection first = button.onClick().Add([&] { log.push_back("first"); });
    // Release lets this listener outlive the temporary connection; the first one stays tied to its
    // variable so it can be removed by it.
    button.onClick().Add([&] { log.push_back("second"); }).Release();
    button.Press();
    button.onClick().Remove(first);
    button.Press();
    // Clear also drops the released listener, so the third press logs nothing.
    button.onClick().Clear();
    button.Press();
    EXPECT_THAT(log, ElementsAre("first", "second", "second"));
}

TEST_F(ControlsTest, TogglesFlipOnClickAndGroupsKeepOneOn)
{
    auto& group = canvas.gameObject().AddComponent<ToggleGroup>();
    auto& day = Make<Toggle>("day", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& night = Make<Toggle>("night", {200.0f, 0.0f}, {100.0f, 100.0f});
    auto& check = Testing::CreateRect(night.gameObject(), "check", {0.0f, 0.0f}, {10.0f, 10.0f})
                      .gameObject()
                      .AddComponent<Image>();
    night.SetGraphic(&check);
    // Switched on before the listeners are added, so the log starts empty.
    day.SetIsOn(true);
    day.SetGroup(&group);
    night.SetGroup(&group);
    ScopedConnection dayChanged =
        day.onValueChanged().Add([&](bool on) { log.push_back(on ? "day on" : "day off"); });
    ScopedConnection nightChanged =
        night.onValueChanged().Add([&](bool on) { log.push_back(on ? "night on" : "night off"); });
    EXPECT_FLOAT_EQ(check.rendererAlpha(), 0.0f);

    pointer.Tap({250.0f, 50.0f});
    EXPECT_THAT(log, ElementsAre("day off", "night on"));
    EXPECT_FLOAT_EQ(check.rendererAlpha(), 1.0f);
    // The one toggle on stays on unless the group allows none.
    pointer.Tap({250.0f, 50.0f});
    EXPECT_TRUE(night.isOn());
    group.SetAllowSwitchOff(true);
    pointer.Tap({250.0f, 50.0f});
    EXPECT_FALSE(group.AnyTogglesOn());
    // Turns night on again without an event: the log below still ends with the switch-off.
    night.SetIsOnWithoutNotify(true);
    EXPECT_THAT(log, ElementsAre("day off", "night on", "night off"));
}

TEST_F(ControlsTest, SliderFollowsThePointerAndShowsItsValue)
{
    auto& slider = Make<Slider>("volume", {100.0f, 100.0f}, {400.0f, 40.0f});
    RectTransform& fill = RectTransform::Create(slider.gameObject(), "fill");
    slider.SetFillRect(&fill);
    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    ScopedConnection changed = slider.onValueChanged().Add([&](float v) { values.push_back(v); });

    // The slider spans x 100 to 500, so 200 is a quarter of the way: 2.5 of 10, rounded to 3. The
    // fill follows the rounded value, not the pointer.
    pointer.Tap({200.0f, 120.0f});
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.3f);
    // Two steps pass x 310 and 420, which are 5.25 and 8 of 10, hence the 5 and 8 in the list.
    pointer.Drag({200.0f, 120.0f}, {420.0f, 120.0f}, 2);
    EXPECT_FLOAT_EQ(slider.value(), 8.0f);
    // Beyond the maximum, so the value is held at 10 and reported as such.
    slider.SetValue(42.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 1.0f);
    EXPECT_THAT(values, ElementsAre(3.0f, 5.0f, 8.0f, 10.0f));
}

TEST_F(ControlsTest, InputFieldTakesTypingOnceFocusedAndReportsTheEndOfTheEdit)
{
    auto& field = Make<InputField>("code", {0.0f, 0.0f}, {300.0f, 50.0f});
    auto& shown = RectTransform::Create(field.gameObject(), "text").gameObject().AddComponent<Text>();
    auto& hint = RectTransform::Create(field.gameObject(), "hint").gameObject().AddComponent<Text>();
    field.SetTextComponent(&shown);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(4);
    ScopedConnection changed =
        field.onValueChanged().Add([&](const std::string& t) { log.push_back(t); });
    ScopedConnection ended =
        field.onEndEdit().Add([&](const std::string& t) { log.push_back("end " + t); });

    // Typing before the field has focus is ignored and reports nothing.
    field.InsertText("A");
    EXPECT_TRUE(log.empty());
    pointer.Tap({150.0f, 25.0f});
    EXPECT_TRUE(field.isFocused());
    // Ä takes two bytes in UTF-8 but counts as one character: the limit of four lets C and D in
    // and drops E, and the delete then removes D.
    field.InsertText("ÄB");
    field.InsertText("CDE");
    field.DeleteBackward();
    EXPECT_EQ(shown.text(), "ÄBC");
    EXPECT_FALSE(hint.enabled());
    // Only leaving the field reports the end of the edit, with the final text.
    field.DeactivateInputField();
    EXPECT_THAT(log, ElementsAre("ÄB", "ÄBCD", "ÄBC", "end ÄBC"));
}

TEST_F(ControlsTest, SafeAreaFitsTheAnchorsToTheScreensSafeArea)
{
    RectTransform& rect = RectTransform::Create(canvas.gameObject(), "safe");
    rect.gameObject().AddComponent<SafeArea>();
    // The area starts at y 50 and is 850 high, so the anchors run from 50/1000 to 900/1000.
    harness.runtime().device().SetSafeArea({0.0f, 50.0f, 1000.0f, 850.0f});
    harness.Step(2);
    EXPECT_EQ(rect.anchorMin(), Vector2(0.0f, 0.05f));
    EXPECT_EQ(rect.anchorMax(), Vector2(1.0f, 0.9f));
    EXPECT_FLOAT_EQ(rect.rect().height, 850.0f);
}

TEST_F(ControlsTest, LocalizedTextFillsItsLabelOnItsFirstFrameAndOnRequest)
{
    class UpperCase final : public LocalizedTextBase
    {
    protected:
        // The brackets show that the label's text came through the look-up and is not the bare
        // token.
        std::string Lookup(const std::string& token) const override { return "[" + token + "]"; }
    };
    GameObject& label = RectTransform::Create(canvas.gameObject(), "label").gameObject();
    auto& text = label.AddComponent<Text>();
    auto& localized = label.AddComponent<UpperCase>();
    localized.SetStringToken("DAY_START");
    harness.Step();
    EXPECT_EQ(text.text(), "[DAY_START]");
    localized.SetStringToken("NEW_DAY_START");
    // No frame is stepped after the new token, so the label has to change within this call.
    localized.UpdateText();
    EXPECT_EQ(text.text(), "[NEW_DAY_START]");
}

} // namespace
} // namespace Engine::UI
