#pragma once

#include "core/save/CoreSettings.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"

#include <optional>

namespace Engine
{
class Application;
}

namespace Kestrix::SaveData
{
class ISaveManager;
namespace Record
{
template <class T>
class ISaveManager;
}
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class ITimeProvider;
class SystemPrompts;
} // namespace Kestrix::Util

namespace Kestrix::StandIns
{

// Whether the run agrees to the privacy policy for the player (the command line's
// --agree-privacy), as the privacy screen's stand-in has no screen to press.
struct PrivacyAgreementOption
{
    bool agreeOnStart = false;
};

// Stands in for the privacy screen of the world chooser until it lands. When it starts it
// confirms an agreement already stored, or agrees when the run says so, exactly as the screen's
// consent step does; otherwise it waits, and no world opens.
class PrivacyPolicyViewStandIn final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        SaveData::ISaveManager& saveManager;
        SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings;
        Util::SystemPrompts& systemPrompts;
        Util::ITimeProvider& time;
        Engine::Application& application;
        PrivacyAgreementOption& option;
    };
    using InjectConstruct =
        Di::Deps<SaveData::ISaveManager&, SaveData::Record::ISaveManager<SaveData::CoreSettings>&,
                 Util::SystemPrompts&, Util::ITimeProvider&, Engine::Application&, PrivacyAgreementOption&>;

    void Construct(Services services);

    // The consent step: stores the agreement where it is missing and starts the consent services.
    void ConsentGranted();

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }
    std::optional<Services> services_;
};

} // namespace Kestrix::StandIns
