#pragma once

#include "core/save/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"

#include <optional>

namespace Zoravel::Tutorial
{

// Stands in for the first-run tutorial until it lands: it shows no step, so the world's check
// records that no tutorial step is on screen (what offline bundles and the prompts wait for) and
// leaves the tutorial's progress alone for the real one.
class TutorialManager final : public Engine::Behaviour, public Di::Injectable<TutorialManager>
{
public:
    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&>;
    void Construct(Services services) { services_.emplace(std::move(services)); }

    void CheckWorld();

private:
    std::optional<Services> services_;
};

} // namespace Zoravel::Tutorial
