#pragma once

#include "core/save/session/IPlayerSessionData.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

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
    using InjectConstruct = Di::Deps<Zoravel::SessionData::IPlayerSessionData&>;
    void Construct(Zoravel::SessionData::IPlayerSessionData& sessionData) { sessionData_ = &sessionData; }

    // Part of the scene, wired to ContactSupport.
    Engine::Ref<Engine::UI::Button> Button;

    void ContactSupport();

private:
    Zoravel::SessionData::IPlayerSessionData* sessionData_ = nullptr;
};

} // namespace Kestrix::Util
