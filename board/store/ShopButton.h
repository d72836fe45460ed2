#pragma once

#include "board/store/IShopButton.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Kestrix::SaveData
{
class IPlayerData;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::UI
{

// The store button of the heads-up display: its enabled look once the world has discovered the
// store's threshold animal. The store opens from its click, wired in the scene.
class ShopButton final : public Engine::Behaviour,
                         public IShopButton,
                         public Di::IInitializable,
                         public Di::IInjectable
{
public:
    struct Services
    {
        const Data::GameData& gameData;
        Kestrix::SaveData::ISaveManager& saveManager;
    };
    using Interfaces = Di::Implements<IShopButton, Di::IInitializable>;
    using InjectConstruct = Di::Deps<const Data::GameData&, Kestrix::SaveData::ISaveManager&>;
    void Construct(Services services) { services_.emplace(services); }

    // Set by the scene.
    Engine::Ref<Engine::GameObject> enabledIcon;
    Engine::Ref<Engine::GameObject> disabledIcon;

    void Initialize() override;
    Engine::GameObject& gameObject() override { return Engine::Behaviour::gameObject(); }
    Engine::Sink<> OnPositionChanged() override { return positionChanged_; }

protected:
    void Update() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void Apply(const Kestrix::SaveData::IPlayerData& world);

    std::optional<Services> services_;
    Engine::ScopedConnection dataChanged_;
    Engine::Event<> positionChanged_;
};

} // namespace Zoravel::UI
