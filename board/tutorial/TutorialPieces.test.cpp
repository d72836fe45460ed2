/*
 * Tests the dialogue box, the hands and the inverse mask in scenes built in code. StepPieces puts
 * the remote variant in force, builds a canvas with the button, the dialogue and two hands,
 * injects them by direct Construct calls and runs two frames; the tests then read the state the
 * pieces have reached. A single TestButton stands in for both buttons a hand depends on. The
 * InverseMask test needs none of these pieces and uses a bare harness.
 */
#include "board/economy/IDoubleCurrencyButton.h"
#include "board/hud/CommonUISprites.h"
#include "board/store/IShopButton.h"
#include "board/tutorial/InverseMask.h"
#include "board/tutorial/TutorialDialogue.h"
#include "board/tutorial/TutorialHand.h"
#include "board/tutorial/TutorialObjects.h"
#include "core/testing/TestRemoteSettings.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/util/localization/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/testing/Harness.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Zoravel::Tutorial
{
namespace
{

// Implements both button interfaces in one component, with the event public so that a test can
// raise it.
class TestButton final : public Engine::Behaviour, public UI::IShopButton, public UI::IDoubleCurrencyButton
{
public:
    // The base is named explicitly because an unqualified call would come back to this override
    // and recurse without end.
    Engine::GameObject& gameObject() override { return Engine::Behaviour::gameObject(); }
    Engine::Sink<> OnPositionChanged() override { return moved; }
    Engine::Event<> moved;
};

// A step's dialogue box and two of its hands, made once the remote variant is in force.
struct StepPieces
{
    explicit StepPieces(int variant)
    {
        harness.RegisterScene("World", 1, [](Engine::Scene&) {});
        harness.LoadScene("World");
        remote.emplace(harness);
        remote->SetAndActivate({{"TutorialVariant", std::to_string(variant)}});
        Engine::Scene& scene = harness.activeScene();
        Engine::GameObject& canvas = scene.CreateGameObject("Tutorial");
        Engine::UI::RectTransform::Of(canvas);
        canvas.AddComponent<Engine::UI::Canvas>();
        sprites = &scene.CreateGameObject("CommonSprites").AddComponent<Views::CommonUISprites>();
        sprites->GenericDialogueFrame = std::make_shared<const Engine::Sprite>("generic_frame", Engine::Vector2{64, 64});
        sprites->ChooseTarnwickFrame = std::make_shared<const Engine::Sprite>("character_frame", Engine::Vector2{64, 64});
        button = &Engine::UI::RectTransform::Create(canvas, "ShopButton").gameObject().AddComponent<TestButton>();

        Engine::GameObject& box = Engine::UI::RectTransform::Create(canvas, "TutorialDialogue").gameObject();
        dialogue = &box.AddComponent<TutorialDialogue>();
        dialogue->DialogueBackground = box.AddComponent<Engine::UI::Image>();
        for (int i = 0; i < 2; ++i)
            dialogue->TutorialCharacters.emplace_back(Engine::UI::RectTransform::Create(box, "Character" + std::to_string(i)).gameObject());
        Engine::GameObject& text = Engine::UI::RectTransform::Create(box, "DialogueText").gameObject();
        text.AddComponent<Engine::UI::Text>();
        auto& localized = text.AddComponent<Kestrix::Localization::LocalizedText>();
        // Variants from 0 up show this token with NEW_ in front, while OriginalToken is expected
        // to keep it unchanged.
        localized.SetStringToken("TUTORIAL_MERGE");
        dialogue->DialogueText = localized;
        // Injected by hand in place of a container, after the fields are wired and before the next
        // frame runs.
        dialogue->Construct({remote->settings(), *sprites});

        // The two hands differ in how they treat the variant: the bundle hand shows in every case
        // tested, the store hand is hidden at -1.
        bundleHand = &NewHand(canvas, TutorialHand::HandAnimation::BundleTap);
        storeHand = &NewHand(canvas, TutorialHand::HandAnimation::TapStore);
        harness.Step(2);
    }

    // The scene's objects go first: the hands hold the tweens' owners.
    ~StepPieces() { harness.runtime().Shutdown(); }

    TutorialHand& NewHand(Engine::GameObject& canvas, TutorialHand::HandAnimation animation)
    {
        Engine::GameObject& object = Engine::UI::RectTransform::Create(canvas, "TutorialHand").gameObject();
        auto& picture = Engine::UI::RectTransform::Create(object, "HandImage").gameObject().AddComponent<Engine::UI::Image>();
        auto& hand = object.AddComponent<TutorialHand>();
        hand.handAnimation = animation;
        hand.HandImage = picture;
        // The button goes in twice, once for each interface the hand takes.
        hand.Construct({objects, animations, tweens, remote->settings(), *button, *button});
        return hand;
    }

    // Reads the own flag of the picture's object, so neither the hand's object nor a parent's
    // state counts.
    static bool Shown(const TutorialHand& hand) { return hand.HandImage->gameObject().activeSelf(); }
    int ShownCharacter() const
    {
        // Stays -1 when no character is active; if several were, the last index would be returned.
        int shown = -1;
        for (std::size_t i = 0; i < dialogue->TutorialCharacters.size(); ++i)
            if (dialogue->TutorialCharacters[i]->activeSelf())
                shown = static_cast<int>(i);
        return shown;
    }

    // Members are destroyed in reverse order, so the harness outlives the tweens and animations
    // built on its runtime. The scene's objects would then go last of all, which is why the
    // destructor shuts the runtime down while those systems still exist.
    Engine::Testing::Harness harness;
    // Optional so that the constructor can make it after the World scene is loaded; a plain member
    // would be built before the constructor's body runs.
    std::optional<Kestrix::Testing::TestRemoteSettings> remote;
    Tweens::TweenSystem tweens{harness.runtime()};
    Kestrix::Util::AnimationManager animations{tweens};
    TutorialObjects objects{harness.runtime().scenes()};
    // The scene owns what these point at, so they hold only until the object is destroyed or the
    // runtime shuts down.
    Views::CommonUISprites* sprites = nullptr;
    TestButton* button = nullptr;
    TutorialDialogue* dialogue = nullptr;
    TutorialHand* bundleHand = nullptr;
    TutorialHand* storeHand = nullptr;
};

// One row of expectations for a variant; a character of -1 means that none is shown, and
// buttonHand is about the store hand only.
struct VariantCase
{
    int variant;
    const char* frame;
    int character;
    const char* token;
    bool buttonHand;
};

// The rows sit on both sides of each limit. Below 0 the generic frame and the old token stay; 0
// and 1 pick the character of that index; 2 is past the two characters the box has, so it takes
// the new frame and token but shows nobody.
TEST(TutorialVariant, PicksTheDialoguesFrameCharacterAndTextAndHidesTheButtonHandsOnlyAtMinusOne)
{
    for (const VariantCase& c : {
             VariantCase{-2, "generic_frame", -1, "TUTORIAL_MERGE", true},
             VariantCase{-1, "generic_frame", -1, "TUTORIAL_MERGE", false},
             VariantCase{0, "character_frame", 0, "NEW_TUTORIAL_MERGE", true},
             VariantCase{1, "character_frame", 1, "NEW_TUTORIAL_MERGE", true},
             VariantCase{2, "character_frame", -1, "NEW_TUTORIAL_MERGE", true},
         })
    {
        // Each row gets a new scene, because the variant must be in force before the pieces are
        // made.
        StepPieces step(c.variant);
        EXPECT_EQ(step.dialogue->DialogueBackground->sprite()->id(), c.frame) << c.variant;
        EXPECT_EQ(step.dialogue->DialogueBackground->type(), Engine::UI::Image::Type::Sliced) << c.variant;
        EXPECT_EQ(step.ShownCharacter(), c.character) << c.variant;
        EXPECT_EQ(step.dialogue->DialogueText->stringToken(), c.token) << c.variant;
        EXPECT_EQ(step.dialogue->OriginalToken(), "TUTORIAL_MERGE") << c.variant;
        EXPECT_EQ(StepPieces::Shown(*step.storeHand), c.buttonHand) << c.variant;
        EXPECT_TRUE(StepPieces::Shown(*step.bundleHand)) << c.variant << ": the bundle hand always plays";
    }
}

TEST(TutorialHand, TapsInAnEndlessPingPongAndTheStoreHandFollowsItsButtonsMoves)
{
    StepPieces step(0);
    // One stroke lasts 0.75 seconds, so this stops at the far end of the first tap, where offset,
    // scale and turn are all at their extremes.
    step.harness.StepSeconds(0.75);
    Engine::Transform& bundle = step.bundleHand->transform();
    EXPECT_NEAR(bundle.localPosition().x, -30.0f, 0.5f) << "pressed in after one stroke";
    EXPECT_NEAR(bundle.localScale().x, 0.85f, 0.01f);
    EXPECT_NEAR(bundle.localEulerZ(), 15.0f, 0.1f);
    step.harness.StepSeconds(0.75);
    // The tolerance is a third of the 30-unit stroke, so this checks that the hand returns, not
    // the exact moment it turns.
    EXPECT_NEAR(bundle.localPosition().x, 0.0f, 10.0f) << "and back out";

    Engine::Transform& store = step.storeHand->transform();
    EXPECT_EQ(store.localPosition().x, 0.0f) << "the store hand waits for its button";
    step.button->transform().SetPosition({300.0f, 200.0f, 0.0f});
    // Moving the transform raises nothing by itself; the hand learns of the new place through this
    // event.
    step.button->moved.Invoke();
    // The button's place in the hand's space: the canvas's centre is the screen's.
    const Engine::Vector3 centre = step.button->transform().parent()->position();
    EXPECT_NEAR(store.localPosition().x, 300.0f - centre.x, 0.5f) << "at once over the button";
    EXPECT_NEAR(store.localPosition().y, 200.0f - centre.y, 0.5f);
    step.harness.StepSeconds(0.75);
    // The tap now starts from the button's place: with a centre at x 100 the hand rests at 200 and
    // is pressed in at 170.
    EXPECT_NEAR(store.localPosition().x, 300.0f - centre.x - 30.0f, 0.5f);
    EXPECT_NEAR(store.localPosition().y, 200.0f - centre.y - 30.0f, 0.5f);

    step.harness.runtime().Destroy(step.bundleHand->gameObject());
    // A frame passes before the count so that the destruction has taken effect; the one object
    // left is the store hand's.
    step.harness.Step();
    EXPECT_EQ(step.animations.NumActiveObject(), 1) << "a destroyed hand's tweens end with it";
}

TEST(InverseMask, DrawsOnlyOutsideTheMaskAboveIt)
{
    Engine::Testing::Harness harness;
    harness.RegisterScene("World", 1, [](Engine::Scene&) {});
    harness.LoadScene("World");
    auto& dark = harness.activeScene().CreateGameObject("Dark").AddComponent<InverseMask>();
    // Not-equal passes only where the stencil differs from the mask's value, which turns the mask
    // inside out.
    EXPECT_EQ(dark.materialForRendering().GetInt(Engine::Material::StencilComparison), Engine::Material::CompareNotEqual);
    EXPECT_FALSE(dark.material().HasProperty(Engine::Material::StencilComparison)) << "its own material is left alone";
}

} // namespace
} // namespace Zoravel::Tutorial
