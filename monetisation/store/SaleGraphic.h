#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <optional>

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Views
{

// A sale badge: its object shows exactly while the remote SaleEnabled is on. It keeps listening
// while hidden, so that a later settings update can show it again.
class SaleGraphic final : public Engine::Behaviour, public Di::Injectable<SaleGraphic>
{
public:
    struct Services
    {
        Kestrix::Util::IServerSettings& remote;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::IServerSettings&>;
    void Construct(Services services) { services_.emplace(services); }

protected:
    void OnEnable() override;

private:
    void Refresh();

    std::optional<Services> services_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::Views
