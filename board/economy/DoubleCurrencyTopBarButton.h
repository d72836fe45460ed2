#pragma once

#include "platform/di/Deps.h"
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

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Views
{
class ShinyButtonSetting;
}

namespace Zoravel::UI
{

// The top bar's doubler button: shown, while the remote switch allows it and the first-run
// tutorial is over, whenever one more doubler purchase fits under the cap; it shines while the
// doubler does not run. Follows the world record's save ticks; the switch is read at start and on
// every settings update. What a press does is wired in the scene.
class DoubleCurrencyTopBarButton final : public Engine::Behaviour,
                                         public Di::IInjectable
{
public:
    struct Services
    {
        const Data::GameData& gameData;
        Kestrix::Util::IServerSettings& serverSettings;
        Kestrix::SaveData::ISaveManager& saveManager;
    };
    using InjectConstruct =
        Di::Deps<const Data::GameData&, Kestrix::Util::IServerSettings&, Kestrix::SaveData::ISaveManager&>;
    void Construct(Services services);

    void CheckServerStatus();
    void CheckButtonValidity(const Kestrix::SaveData::IPlayerData& data);
    bool ServerEnabled() const { return serverEnabled_; }

protected:
    void OnDestroy() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    std::optional<Services> services_;
    bool serverEnabled_ = false;
    Engine::Ref<Views::ShinyButtonSetting> shine_;
    Engine::ScopedConnection settingsUpdated_;
    Engine::ScopedConnection dataChanged_;
};

} // namespace Zoravel::UI
