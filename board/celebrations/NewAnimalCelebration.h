/*
 * Declares the celebration that the container builds from the overlay pool and the text provider.
 */
#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "board/celebrations/INewAnimalCelebration.h"
#include "platform/di/Deps.h"

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Zoravel::Game
{

// The board's new-animal celebration: the animal's picture and name on the new-animal timeline.
class NewAnimalCelebration final : public INewAnimalCelebration
{
public:
    using Inject = Di::Deps<FancyUnlockView::Pool&, Kestrix::Localization::ILocalizedTextProvider&>;
    // The parameters match the types listed in Inject, in the same order.
    NewAnimalCelebration(FancyUnlockView::Pool& pool, Kestrix::Localization::ILocalizedTextProvider& texts)
        : pool_(pool), texts_(texts)
    {
    }

    void Show(const Data::AnimalData& animal) override;

private:
    // Both references are borrowed, so the pool and the text provider must outlive this object.
    FancyUnlockView::Pool& pool_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
};

} // namespace Zoravel::Game
