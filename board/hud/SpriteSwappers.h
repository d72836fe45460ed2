#pragma once

#include "core/data/worlds/SpriteId.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <optional>

namespace Kestrix::Data
{
struct SpriteSet;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class SpriteManager;
}

namespace Zoravel::UI
{

// What both swappers share: they take their picture from the sprite set in force for their
// slot and the current world, now and whenever the set is applied again, and keep the picture
// they have when the set has none.
class SpriteSwapperBase : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Util::SpriteManager& spriteManager;
        Kestrix::SaveData::ISaveManager& saveManager;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::SpriteManager&, Kestrix::SaveData::ISaveManager&>;
    void Construct(Services services);

    Kestrix::Data::SpriteId SpriteId = Kestrix::Data::SpriteId::Background;

    void OnSpriteSetChanged(const Kestrix::Data::SpriteSet* set);

protected:
    void Start() override;
    void OnDestroy() override;
    // The id the picture shows now (empty for none), and the picture of another id.
    virtual std::string CurrentSprite() const = 0;
    virtual void ShowSprite(const std::string& id) = 0;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    std::optional<Services> services_;
    Engine::ScopedConnection changed_;
};

// A UI image re-skinned by the sprite set.
class ImageSwapper final : public SpriteSwapperBase
{
protected:
    std::string CurrentSprite() const override;
    void ShowSprite(const std::string& id) override;
};

// A world sprite re-skinned by the sprite set.
class SpriteSwapper final : public SpriteSwapperBase
{
protected:
    std::string CurrentSprite() const override;
    void ShowSprite(const std::string& id) override;
};

} // namespace Zoravel::UI
