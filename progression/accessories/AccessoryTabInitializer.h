/*
 * Declares a start-up step that sets the journal's accessory toggle from the current world, using
 * three injected services.
 */
#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::Views
{
class TabbedJournalView;
}

namespace Zoravel::Accessories
{

// Event worlds dress no animals: their journal hides the hats tab.
class AccessoryTabInitializer final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<const Data::WorldSet&, Kestrix::SaveData::ISaveManager&, Views::TabbedJournalView&>;

    AccessoryTabInitializer(const Data::WorldSet& worlds, Kestrix::SaveData::ISaveManager& saveManager,
                            Views::TabbedJournalView& journal)
        : worlds_(worlds), saveManager_(saveManager), journal_(journal)
    {
    }

    // Takes the world current at the time of the call, so a later change of world has no effect on
    // the toggle until this runs again.
    void Initialize() override;

private:
    // The three references are not owned, so the services must outlive this object.
    const Data::WorldSet& worlds_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Views::TabbedJournalView& journal_;
};

} // namespace Zoravel::Accessories
