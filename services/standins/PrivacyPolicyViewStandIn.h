#pragma once

#include "core/save/CoreSettings.h"
#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"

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
    using InjectConstruct =
        Di::Deps<SaveData::ISaveManager&, SaveData::Record::ISaveManager<SaveData::CoreSettings>&,
                 Util::SystemPrompts&, Util::ITimeProvider&, Engine::Application&, PrivacyAgreementOption&>;

    void Construct(SaveData::ISaveManager& saveManager,
                   SaveData::Record::ISaveManager<SaveData::CoreSettings>& coreSettings,
                   Util::SystemPrompts& systemPrompts, Util::ITimeProvider& time,
                   Engine::Application& application, PrivacyAgreementOption& option);

    // The consent step: stores the agreement where it is missing and starts the consent services.
    void ConsentGranted();

protected:
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;

    SaveData::ISaveManager* saveManager_ = nullptr;
    SaveData::Record::ISaveManager<SaveData::CoreSettings>* coreSettings_ = nullptr;
    Util::SystemPrompts* systemPrompts_ = nullptr;
    Util::ITimeProvider* time_ = nullptr;
    Engine::Application* application_ = nullptr;
    PrivacyAgreementOption* option_ = nullptr;
};

} // namespace Kestrix::StandIns
