#pragma once

#include "board/tutorial/AbstractTutorialOverlayController.h"
#include "platform/di/Deps.h"

#include <vector>

namespace Engine::UI
{
class Button;
}

namespace Kestrix::Views
{
class QuestionPopupView;
}

namespace Zoravel::UI
{
class IDoubleCurrencyButton;
}

namespace Zoravel::Views
{
class BoostInventoryItemView;
class BoostStoreItemView;
} // namespace Zoravel::Views

namespace Zoravel::Tutorial::Boost
{

// The holes of the boost steps: the boost button, the taught boost's shop row, the buttons of
// the purchase confirmation and the taught boost's inventory row.
class BoostTutorialOverlayController final : public AbstractTutorialOverlayController
{
public:
    static constexpr const char* TaughtBoost = "5m2x";
    static constexpr float ButtonFactor = 1.2f;
    static constexpr float PopupFactor = 1.1f;

    using Inject = Di::Deps<TutorialObjects&>;
    explicit BoostTutorialOverlayController(TutorialObjects& objects) : AbstractTutorialOverlayController(objects) {}

    OverlayPlacement GetOverlayForTutorialStep(int index) override;

private:
    template <class T>
    OverlayPlacement OverlayOf(const std::vector<T*>& components, float factor);

    std::vector<UI::IDoubleCurrencyButton*> boostButtons_;
    std::vector<Views::BoostStoreItemView*> storeRows_;
    std::vector<Kestrix::Views::QuestionPopupView*> popups_;
    std::vector<Engine::UI::Button*> buttons_;
    std::vector<Views::BoostInventoryItemView*> inventoryRows_;
};

} // namespace Zoravel::Tutorial::Boost
