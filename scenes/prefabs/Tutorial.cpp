#include "board/tutorial/InverseMask.h"
#include "board/tutorial/TutorialDialogue.h"
#include "board/tutorial/TutorialHand.h"
#include "board/tutorial/TutorialManager.h"
#include "board/tutorial/TutorialMergeAnimal.h"
#include "board/tutorial/TutorialOverlay.h"
#include "board/tutorial/boost/BoostTutorialManager.h"
#include "core/util/localization/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneParts.h"
#include "scenes/prefabs/ViewPrefabs.h"

#include <array>
#include <string>

namespace Zoravel::Scenes
{
namespace
{

using Hand = Tutorial::TutorialHand::HandAnimation;

constexpr Engine::Color Dark{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Engine::Color Ink{0.3f, 0.2f, 0.1f, 1.0f};
// The dark layer hangs from the hole and is large enough to cover any screen around it.
constexpr float DarkLayerSize = 12000.0f;
constexpr int Characters = 2;

// What one step shows: its text, its hand and where the dialogue stands.
struct StepContent
{
    const char* name;
    const char* token;
    Hand hand;
    // The hand taps over the hole (bundles, the merge) or over its target wherever it is.
    bool handInHole;
    Engine::Vector2 handPosition;
    // The dialogue box, from the screen's centre.
    Engine::Vector2 dialogue;
    bool mergeAnimal = false;
};

constexpr std::array FirstRunSteps{
    StepContent{"TutorialStep0", "TUTORIAL_OPEN_BUNDLE", Hand::BundleTap, true, {0.0f, 0.0f}, {0.0f, -420.0f}},
    StepContent{"TutorialStep1", "TUTORIAL_OPEN_SECOND_BUNDLE", Hand::BundleTap, true, {0.0f, 0.0f}, {0.0f, -420.0f}},
    StepContent{"TutorialStep2", "TUTORIAL_MERGE", Hand::AnimalMerge, true, {-135.0f, 0.0f}, {0.0f, -420.0f}, true},
    StepContent{"TutorialStep3", "TUTORIAL_TAP_SPAWNER", Hand::BundleTap, true, {0.0f, 0.0f}, {0.0f, 200.0f}},
    StepContent{"TutorialStep4", "TUTORIAL_OPEN_STORE", Hand::TapStore, false, {0.0f, 0.0f}, {0.0f, 0.0f}},
    StepContent{"TutorialStep5", "TUTORIAL_BUY_ANIMAL", Hand::BuyAnimal, false, {0.0f, 0.0f}, {0.0f, -780.0f}},
};

constexpr std::array BoostSteps{
    StepContent{"BoostTutorialStep0", "BOOST_TUTORIAL_TAP_BOOST", Hand::TapBoost, false, {0.0f, 0.0f}, {0.0f, 300.0f}},
    StepContent{"BoostTutorialStep1", "BOOST_TUTORIAL_PICK_BOOST", Hand::BuyBoost, false, {0.0f, 0.0f}, {0.0f, -780.0f}},
    StepContent{"BoostTutorialStep2", "BOOST_TUTORIAL_CONFIRM", Hand::ConfirmBuyBoost, false, {0.0f, 0.0f}, {0.0f, -600.0f}},
    StepContent{"BoostTutorialStep3", "BOOST_TUTORIAL_USE_BOOST", Hand::ActivateBoost, false, {0.0f, 0.0f}, {0.0f, -780.0f}},
};

void BuildHand(Engine::GameObject& parent, const StepContent& content)
{
    Engine::GameObject& object = NewRect(parent, "TutorialHand", content.handPosition, {140.0f, 140.0f}).gameObject();
    auto& hand = object.AddComponent<Tutorial::TutorialHand>();
    hand.handAnimation = content.hand;
    // The finger's tip at the pivot: the picture sits below and right of it.
    auto& picture = AddImage(NewRect(object, "HandImage", {45.0f, -55.0f}, {128.0f, 128.0f}).gameObject(), "tutorial_hand");
    picture.SetRaycastTarget(false);
    hand.HandImage = picture;
}

void BuildDialogue(Engine::GameObject& parent, const StepContent& content)
{
    Engine::GameObject& box = NewRect(parent, "TutorialDialogue", content.dialogue, {900.0f, 300.0f}).gameObject();
    auto& dialogue = box.AddComponent<Tutorial::TutorialDialogue>();
    auto& background = AddImage(box, "dialogue_frame");
    background.SetRaycastTarget(false);
    dialogue.DialogueBackground = background;
    for (int i = 0; i < Characters; ++i)
    {
        Engine::GameObject& character =
            NewRect(box, "TutorialCharacter" + std::to_string(i), {-340.0f, 150.0f}, {260.0f, 260.0f}).gameObject();
        AddImage(character, "tutorial_character_" + std::to_string(i)).SetRaycastTarget(false);
        character.SetActive(false);
        dialogue.TutorialCharacters.emplace_back(character);
    }
    Engine::GameObject& textObject = NewRect(box, "DialogueText", {60.0f, 0.0f}, {720.0f, 260.0f}).gameObject();
    auto& text = AddLabel(textObject, 40, content.token);
    text.SetColor(Ink);
    text.SetRaycastTarget(false);
    dialogue.DialogueText = textObject.GetComponent<Kestrix::Localization::LocalizedText>();
    if (content.mergeAnimal)
    {
        Engine::GameObject& animal = NewRect(box, "TutorialMergeAnimal", {360.0f, 0.0f}, {150.0f, 150.0f}).gameObject();
        AddImage(animal, "").SetRaycastTarget(false);
        animal.AddComponent<Tutorial::TutorialMergeAnimal>();
    }
}

// A step: the dark layer with its hole, the hand and the dialogue box, hidden until its turn.
// Nothing in it catches the pointer, so the player's taps reach the target under the hole.
Engine::GameObject& BuildStep(Engine::GameObject& root, const StepContent& content)
{
    Engine::GameObject& step = NewPanel(root, content.name);
    Engine::GameObject& hole = NewRect(step, "TutorialOverlay", Engine::Vector2::zero(), {200.0f, 200.0f}).gameObject();
    auto& shape = AddImage(hole, "");
    shape.SetRaycastTarget(false);
    shape.SetEnabled(false);
    hole.AddComponent<Engine::UI::Mask>().SetShowMaskGraphic(false);
    hole.AddComponent<Tutorial::TutorialOverlay>();
    Engine::GameObject& dark =
        Engine::UI::RectTransform::Create(hole, "DarkLayer").gameObject();
    Engine::UI::RectTransform::Of(dark).SetSizeDelta({DarkLayerSize, DarkLayerSize});
    auto& layer = dark.AddComponent<Tutorial::InverseMask>();
    layer.SetColor(Dark);
    layer.SetRaycastTarget(false);
    BuildHand(content.handInHole ? hole : step, content);
    BuildDialogue(step, content);
    step.SetActive(false);
    return step;
}

} // namespace

void BuildTutorial(Engine::Scene& scene, Tutorial::TutorialManager& firstRun,
                   Tutorial::Boost::BoostTutorialManager& boost)
{
    // Over the HUD and its screens, under the splash of a world switch.
    Engine::GameObject& root = NewCanvas(scene, "Tutorial", 50).gameObject();
    for (const StepContent& content : FirstRunSteps)
        firstRun.TutorialSteps.emplace_back(BuildStep(root, content));
    for (const StepContent& content : BoostSteps)
        boost.TutorialSteps.emplace_back(BuildStep(root, content));
}

} // namespace Zoravel::Scenes
