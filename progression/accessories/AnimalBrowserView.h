/*
 * Declares the view behind the animal strip, its injected services, its scene references and its
 * state. The scene fills the references, Construct delivers the services, and Start connects the
 * input. From then on the index, the selection and the button state change together through the
 * public methods, and the settings remain the source for what is worn.
 */
#pragma once

#include "core/data/RequirementType.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "board/accessories/AnimalBrowserItemView.h"
#include "progression/accessories/ButtonState.h"

#include <map>
#include <optional>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class EventSystem;
struct Finger;
class GameObject;
namespace UI
{
class Button;
class RectTransform;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Views
{
class BuyButtonView;
}

namespace Tweens
{
class TweenSystem;
}

namespace Zoravel::Accessories
{
class AccessoryInventory;
class ApplyAccessoryCommand;
} // namespace Zoravel::Accessories

namespace Zoravel::Data
{
struct AccessoryData;
class GameData;
class IAnimalSet;
} // namespace Zoravel::Data

namespace Zoravel::Requirements
{
class RequirementProcessor;
}

namespace Zoravel::Views
{

class AccessoryBrowserView;
class AnimalBrowserItemView;

// The journal's strip of the world's discovered animals. The player scrolls to one, previews an
// accessory on it and presses one button that takes off, puts on or buys an accessory, or says
// why it is still locked.
class AnimalBrowserView final : public Engine::Behaviour, public Di::Injectable<AnimalBrowserView>
{
public:
    static constexpr float ScrollSeconds = 0.35f;
    // Used to place the cells and to work out the scroll target; both need the same value or the
    // current cell ends up off centre.
    static constexpr float CellSpacing = 200.0f;
    // Position of the first cell from the content's left edge, half a spacing, so cell i sits at
    // 100 + 200 * i.
    static constexpr float CentringOffset = 100.0f;

    // The fields follow the same order as the types in InjectConstruct below; keep the two lists
    // in step.
    struct Services
    {
        Data::IAnimalSet& animals;
        Kestrix::SaveData::ISaveManager& saveManager;
        AnimalBrowserItemView::Pool& cells;
        const Data::GameData& gameData;
        Accessories::ApplyAccessoryCommand& applyAccessory;
        Accessories::AccessoryInventory& inventory;
        std::vector<Requirements::RequirementProcessor*> processors;
        Di::SignalBus& signals;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        Tweens::TweenSystem& tweens;
        Engine::EventSystem& input;
    };
    using InjectConstruct =
        Di::Deps<Data::IAnimalSet&, Kestrix::SaveData::ISaveManager&, AnimalBrowserItemView::Pool&, const Data::GameData&,
                 Accessories::ApplyAccessoryCommand&, Accessories::AccessoryInventory&,
                 std::vector<Requirements::RequirementProcessor*>, Di::SignalBus&,
                 const Kestrix::Localization::ILocalizedTextProvider&, Tweens::TweenSystem&, Engine::EventSystem&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::RectTransform> ScrollContent;
    // The references from here down are checked before use, so a scene may leave some of them
    // unset.
    Engine::Ref<Engine::UI::Button> ScrollLeft;
    Engine::Ref<Engine::UI::Button> ScrollRight;
    Engine::Ref<Engine::UI::Button> ApplyButton;
    Engine::Ref<Engine::GameObject> TryOnText;
    Engine::Ref<Engine::UI::Text> RequirementLabel;
    Engine::Ref<Engine::GameObject> PreviewLabel;
    Engine::Ref<AccessoryBrowserView> AccessoryBrowser;
    Engine::Ref<Engine::GameObject> ShareButton;

    void ScrollLeftClick();
    void ScrollRightClick();
    // Accepts an out-of-range index and clamps it to the strip.
    void ScrollTo(int index);
    void RefreshList();
    // Keeps the pointer, not a copy; null is ignored.
    void Preview(const Data::AccessoryData* data);
    void CancelPreview();
    void PressButton();
    // Call after anything that changes the selection, the stock or the worn entries, since
    // PressButton trusts the stored result.
    void SetButtonState();

    // Position in the strip, counted from 0, and also the index under which the worn accessory is
    // stored.
    int ActiveAnimal() const { return currentIndex_; }
    // Null while nothing is being previewed.
    const Data::AccessoryData* SelectedAccessory() const { return selected_; }
    ButtonState buttonState() const { return buttonState_; }
    // The pointers hold until the next RefreshList, which returns the cells to their pool.
    const std::vector<AnimalBrowserItemView*>& items() const { return items_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void SetDimmer(int index, bool dim);
    void ShowAccessoryIfActive(int index);
    void ShowAccessory(int index, const Data::AccessoryData& data);
    void SetAnimalAlpha(int index, float alpha);
    void SetBuyButton(const Data::AccessoryData& data);
    void SetLabel(const char* token, ButtonState state);
    void OnSwipe(const Engine::Finger& finger);
    const Data::AccessoryData* Worn(int index) const;
    AnimalBrowserItemView* Cell(int index) const;
    Kestrix::Views::BuyButtonView* BuyButton() const;

    // Empty until Construct. An optional is needed because the struct holds references and can't
    // be default-constructed.
    std::optional<Services> services_;
    // Not owned. A requirement type without an entry is allowed and leads to an empty description.
    std::map<Data::RequirementType, Requirements::RequirementProcessor*> processors_;
    // Cells on loan from the pool, in strip order; a cell's place here is its index in the other
    // methods.
    std::vector<AnimalBrowserItemView*> items_;
    // Survives a rebuild of the list and is clamped again in ScrollTo.
    int currentIndex_ = 0;
    const Data::AccessoryData* selected_ = nullptr;
    // The outcome of the last SetButtonState, which decides what a press does.
    ButtonState buttonState_ = ButtonState::Disabled;
    // Kept so that a new scroll can stop the one still running.
    Tweens::Tween scroll_;
    // Its connected state also tells Subscribe that the work is already done.
    Engine::ScopedConnection update_;
    Engine::ScopedConnection swipe_;
    Engine::ScopedConnection left_;
    Engine::ScopedConnection right_;
    Engine::ScopedConnection press_;
};

} // namespace Zoravel::Views
