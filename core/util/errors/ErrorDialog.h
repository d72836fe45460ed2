#pragma once

#include "core/save/session/IPlayerSessionData.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Button;
}

namespace Kestrix::Util
{

// The fatal-error screen of the scene "Error": its one button opens the support mail with the
// last incident id and the facts of the save folder.
class ErrorDialog final : public Engine::Behaviour, public Di::Injectable<ErrorDialog>
{
public:
    struct Services
    {
        Zoravel::SessionData::IPlayerSessionData& sessionData;
    };
    using InjectConstruct = Di::Deps<Zoravel::SessionData::IPlayerSessionData&>;
    void Construct(Services services) { services_.emplace(std::move(services)); }

    // Part of the scene, wired to ContactSupport.
    Engine::Ref<Engine::UI::Button> Button;

    void ContactSupport();

private:
    std::optional<Services> services_; // without it the mail carries an empty incident id
};

} // namespace Kestrix::Util
