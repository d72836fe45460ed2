#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine
{
class ShineEffect;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Views
{

// The shine switch of a rewarded button: its shine effect runs only while the remote setting
// "ShinyRewardedButtons" is on, and then only while the button's owner lets it.
class ShinyButtonSetting final : public Engine::Behaviour, public Di::Injectable<ShinyButtonSetting>
{
public:
    struct Services
    {
        Kestrix::Util::IServerSettings& settings;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::IServerSettings&>;
    void Construct(Services services);

    // The button's own shine; found on the object or below it when left empty.
    Engine::Ref<Engine::ShineEffect> shineEffect;

    void SetActive(bool active);

protected:
    void Start() override;

private:
    void Apply(bool on);

    std::optional<Services> services_;
    bool settingOn_ = false;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::Views
