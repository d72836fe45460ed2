/*
 * Declares the new-world popup for the container to build: Interfaces names what it is offered as
 * and Inject lists what its constructor takes. The overlay's header is included because the nested
 * Pool type cannot be forward declared, while references to the other dependencies need no more
 * than their names.
 */
#pragma once

#include "board/celebrations/FancyUnlockView.h"
#include "board/worlds/INewBiomePopup.h"
#include "platform/di/Deps.h"

#include <string>

namespace Kestrix::Data
{
class NotificationsData;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Data
{
struct WorldSet;
}


namespace Zoravel::UI
{

// Celebrates a newly unlocked world on the pooled overlay and puts the red dot on the world
// switch button, while remote NewBiomeEnabled is on.
class NewBiomePopup final : public Views::INewBiomePopup
{
public:
    using Interfaces = Di::Implements<Views::INewBiomePopup>;
    using Inject = Di::Deps<const Kestrix::Util::IServerSettings&, Game::FancyUnlockView::Pool&,
                            const Kestrix::Localization::ILocalizedTextProvider&, const Data::WorldSet&,
                            Kestrix::Data::NotificationsData&>;

    // Takes its arguments in the order of the Inject list. They are kept as references, so they
    // must outlive the popup.
    NewBiomePopup(const Kestrix::Util::IServerSettings& serverSettings, Game::FancyUnlockView::Pool& celebrations,
                  const Kestrix::Localization::ILocalizedTextProvider& texts, const Data::WorldSet& worlds,
                  Kestrix::Data::NotificationsData& notifications);

    void ShowUnlock(Game::WorldId worldID) override;
    // The world's icon.
    std::string GetWorldSprite(Game::WorldId worldId) const;

private:
    // Asked at each unlock, so a changed remote value counts from the next one.
    const Kestrix::Util::IServerSettings& serverSettings_;
    Game::FancyUnlockView::Pool& celebrations_;
    const Kestrix::Localization::ILocalizedTextProvider& texts_;
    // Source of the world's icon, name token and background colour.
    const Data::WorldSet& worlds_;
    Kestrix::Data::NotificationsData& notifications_;
};

} // namespace Zoravel::UI
