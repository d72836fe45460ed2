#pragma once

#include "core/data/PurchaseData.h"
#include "core/data/worlds/SpriteId.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>

namespace Kestrix::Data
{
struct SpriteSet;
}

namespace Kestrix::SaveData
{
class ISaveManager;
class IPlayerSettings;
} // namespace Kestrix::SaveData

namespace Engine::UI
{
class Image;
}

namespace Zoravel::UI
{

// Shows other art on its object's image once a product is active (bought or on trial): the
// swapped set's sprite for its slot in the current world, or the art already shown when the set
// has none.
class IAPImageSwapper final : public Engine::Behaviour,
                              public Di::IInitializable,
                              public Di::Injectable<IAPImageSwapper>
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&>;
    void Construct(Services services) { services_.emplace(services); }
    // Takes the object's image and starts following the player settings.
    void Initialize() override;

    // Set on the scene.
    Kestrix::Data::PurchaseData::Id PurchaseId = Kestrix::Data::PurchaseData::Id::None;
    std::shared_ptr<const Kestrix::Data::SpriteSet> SwappedSpriteSet;
    Kestrix::Data::SpriteId SpriteId = Kestrix::Data::SpriteId::Background;

protected:
    void Start() override;

private:
    void Swap(const Kestrix::SaveData::IPlayerSettings& settings);

    std::optional<Services> services_;
    Engine::Ref<Engine::UI::Image> image_;
    Engine::ScopedConnection settingsChanged_;
};

} // namespace Zoravel::UI
