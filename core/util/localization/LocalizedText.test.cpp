/*
 * Follows one label from its template text through its first frame and two token changes, with a
 * fake text table in place of the real provider. It shows that setting a token alone changes
 * nothing on screen until UpdateText runs.
 */
#include "core/util/localization/LocalizedText.h"

#include "core/util/localization/FakeTextProvider.test.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace Kestrix::Localization::Tests
{
namespace
{

TEST(LocalizedText, ShowsItsTokenOnTheFirstFrameAndAfterUpdateText)
{
    // Declared before the harness so that it outlives the scene, whose label keeps a reference to
    // it.
    FakeTextProvider texts({{"BUTTON_ON", "ON"}, {"NEW_BUTTON_ON", "NEW!"}});
    Engine::Testing::Harness harness;
    harness.RegisterScene(
        "Label", 0,
        [&](Engine::Scene& scene)
        {
            auto& object =
                Engine::UI::RectTransform::Create(scene.CreateGameObject("Root"), "Label").gameObject();
            object.AddComponent<Engine::UI::Text>().SetText("template text");
            auto& label = object.AddComponent<LocalizedText>();
            // No container builds this label, so the provider is handed over by hand. Without it
            // every lookup would give the token between "$" signs.
            label.Construct({texts});
            label.SetStringToken("BUTTON_ON");
        });
    Engine::Scene& scene = harness.LoadScene(0);
    auto* text = scene.FindComponent<Engine::UI::Text>();
    harness.Step();
    EXPECT_EQ(text->text(), "ON");

    auto* label = scene.FindComponent<LocalizedText>();
    // The token becomes "NEW_BUTTON_ON", which the table maps to "NEW!".
    label->SetStringToken("NEW_" + label->stringToken());
    EXPECT_EQ(text->text(), "ON"); // only UpdateText rewrites the label
    label->UpdateText();
    EXPECT_EQ(text->text(), "NEW!");
    label->SetStringToken("MISSING");
    label->UpdateText();
    EXPECT_EQ(text->text(), "$MISSING$");
}

} // namespace
} // namespace Kestrix::Localization::Tests
