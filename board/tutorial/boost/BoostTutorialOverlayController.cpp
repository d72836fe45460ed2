/*
 * Finds the scene objects a boost step points at and turns them into one overlay placement,
 * enlarged by a factor. Each step number picks its own search, and OverlayOf does the rest. The
 * result lists are members that are refilled on later calls, so their pointers are meant for the
 * current call only.
 */
#include "board/tutorial/boost/BoostTutorialOverlayController.h"

#include "board/economy/BoostInventoryItemView.h"
#include "board/economy/BoostStoreItemView.h"
#include "board/economy/IDoubleCurrencyButton.h"
#include "board/tutorial/TutorialObjects.h"
#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"

namespace Zoravel::Tutorial::Boost
{

template <class T>
OverlayPlacement BoostTutorialOverlayController::OverlayOf(const std::vector<T*>& components, float factor)
{
    targets_.clear();
    for (T* component : components)
        targets_.push_back(&component->gameObject());
    OverlayPlacement placement = Overlay(targets_);
    // Only the size grows: at 1.2 a width of 100 becomes 120, while the rest of the placement
    // stays as computed.
    placement.size = placement.size * factor;
    return placement;
}

OverlayPlacement BoostTutorialOverlayController::GetOverlayForTutorialStep(int index)
{
    switch (index)
    {
    case 0:
        objects().Find(boostButtons_);
        return OverlayOf(boostButtons_, ButtonFactor);
    case 1:
        objects().Find(storeRows_, [](const Views::BoostStoreItemView& row) { return row.Data.Name == TaughtBoost; });
        return OverlayOf(storeRows_, ButtonFactor);
    case 2:
    {
        objects().Find(popups_);
        // Cleared by hand because the search below is skipped when no popup is found, and buttons
        // from an earlier call would remain.
        buttons_.clear();
        if (!popups_.empty())
        {
            const Engine::Transform& popup = popups_.front()->transform();
            // Takes only buttons below the first popup and leaves out one on the popup object
            // itself.
            objects().Find(buttons_, [&popup](const Engine::UI::Button& button)
                           { return &button.transform() != &popup && button.transform().IsChildOf(popup); });
        }
        return OverlayOf(buttons_, PopupFactor);
    }
    case 3:
        objects().Find(inventoryRows_,
                       [](const Views::BoostInventoryItemView& row) { return row.Data.Name == TaughtBoost; });
        return OverlayOf(inventoryRows_, ButtonFactor);
    default:
        Engine::Debug::Log(Engine::Format("Boost tutorial step {0} is not supported", index));
        return {};
    }
}

} // namespace Zoravel::Tutorial::Boost
