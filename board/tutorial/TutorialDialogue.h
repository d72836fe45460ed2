#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
namespace UI
{
class Image;
}
} // namespace Engine

namespace Kestrix::Localization
{
class LocalizedText;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Views
{
class CommonUISprites;
}

namespace Zoravel::Tutorial
{

// The dialogue box of a tutorial step. The remote TutorialVariant picks its look: from 0 up, the
// character of that index (none past the last) in the character frame, with the "NEW_" text;
// below 0, the generic frame, no character and the text as authored.
class TutorialDialogue final : public Engine::Behaviour, public Di::IInjectable
{
public:
    static constexpr const char* VariantPrefix = "NEW_";

    struct Services
    {
        Kestrix::Util::IServerSettings& serverSettings;
        Views::CommonUISprites& sprites;
    };
    using InjectConstruct = Di::Deps<Kestrix::Util::IServerSettings&, Views::CommonUISprites&>;
    void Construct(Services services) { services_.emplace(services); }

    // Set by the scene.
    Engine::Ref<Engine::UI::Image> DialogueBackground;
    Engine::Ref<Kestrix::Localization::LocalizedText> DialogueText;
    std::vector<Engine::Ref<Engine::GameObject>> TutorialCharacters;

    const std::string& OriginalToken() const { return originalToken_; }

protected:
    // Once the container has served it: the scene's steps are made before the remote values.
    void Start() override;

private:
    // Construct with what InjectConstruct names; defined where the dependencies are complete.
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    std::optional<Services> services_;
    std::string originalToken_;
    bool applied_ = false;
};

} // namespace Zoravel::Tutorial
