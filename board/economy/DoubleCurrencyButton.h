#pragma once

#include "board/economy/IDoubleCurrencyButton.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Kestrix::SaveData
{
class IPlayerSettings;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::UI
{

// The top bar's boost button: its enabled look once any world has reached the doubler's unlock
// level, checked on every save tick of either record. What a press does is wired in the scene.
class DoubleCurrencyButton final : public Engine::Behaviour,
                                   public IDoubleCurrencyButton,
                                   public Di::IInjectable
{
public:
    struct Services
    {
        const Data::GameData& gameData;
        Kestrix::SaveData::ISaveManager& saveManager;
    };
    using InjectConstruct = Di::Deps<const Data::GameData&, Kestrix::SaveData::ISaveManager&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::GameObject> enabledIcon;
    Engine::Ref<Engine::GameObject> disabledIcon;

    Engine::GameObject& gameObject() override { return Engine::Behaviour::gameObject(); }
    Engine::Sink<> OnPositionChanged() override { return positionChanged_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void Apply(const Kestrix::SaveData::IPlayerSettings& settings);

    std::optional<Services> services_;
    Engine::ScopedConnection dataChanged_;
    Engine::ScopedConnection settingsChanged_;
    Engine::Event<> positionChanged_;
};

} // namespace Zoravel::UI
