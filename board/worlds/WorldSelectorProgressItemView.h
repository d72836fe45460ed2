#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Views
{
class LabelledProgressBar;
}

namespace Zoravel::Data
{
struct WorldData;
struct WorldSet;
} // namespace Zoravel::Data

namespace Zoravel::WorldUnlock
{
class IActiveWorldUnlockStrategy;
}

namespace Zoravel::Views
{

// A card's progress towards the unlock of its world under the rule in force, filled when it
// starts: the merge-point panel (WorldSelectorProgressMPItemView) shows the bar alone, the
// experience panel (WorldSelectorProgressXPItemView) also the level and the door of the world it
// needs.
class WorldSelectorProgressItemView : public Engine::Behaviour
{
public:
    struct Services
    {
        WorldUnlock::IActiveWorldUnlockStrategy& unlockStrategy;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        const Data::WorldSet& worlds;
    };
    using InjectConstruct = Di::Deps<WorldUnlock::IActiveWorldUnlockStrategy&,
                                     const Kestrix::Localization::ILocalizedTextProvider&, const Data::WorldSet&>;
    void Construct(Services services, const Data::WorldData* world);

    // Set by the template.
    Engine::Ref<Kestrix::Views::LabelledProgressBar> progressBar;

protected:
    void Start() override;
    virtual void Fill();

    std::optional<Services> services_;
    const Data::WorldData* world_ = nullptr;
};

class WorldSelectorProgressMPItemView final : public WorldSelectorProgressItemView
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlWorldUnlockProgressMP";
    struct Factory final : Di::Factory<WorldSelectorProgressMPItemView, const Data::WorldData*>
    {
    };
};

class WorldSelectorProgressXPItemView final : public WorldSelectorProgressItemView
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlWorldUnlockProgressXP";
    struct Factory final : Di::Factory<WorldSelectorProgressXPItemView, const Data::WorldData*>
    {
    };

    // Set by the template.
    Engine::Ref<Engine::UI::Text> progressText;
    Engine::Ref<Engine::UI::Text> xpLevelText;
    Engine::Ref<Engine::UI::Image> prevDoor;

private:
    void Fill() override;
};

} // namespace Zoravel::Views
