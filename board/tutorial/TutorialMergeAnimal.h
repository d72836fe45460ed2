#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"

#include <optional>

namespace Zoravel::Data
{
class IAnimalSet;
}

namespace Zoravel::Tutorial
{

// The picture of the merge step: the current world's first animal, whatever the world.
class TutorialMergeAnimal final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Data::IAnimalSet& animals;
    };
    using InjectConstruct = Di::Deps<Data::IAnimalSet&>;
    void Construct(Services services) { services_.emplace(services); }

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    std::optional<Services> services_;
};

} // namespace Zoravel::Tutorial
