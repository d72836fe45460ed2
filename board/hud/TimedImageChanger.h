#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <optional>

namespace Engine::UI
{
class Image;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::UI
{

// A picture that alternates between two sprites every few seconds from a level on; once the
// player has bought anything it rests on the first.
class TimedImageChanger final : public Engine::Behaviour, public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
    };
    using InjectConstruct = Di::Deps<Kestrix::SaveData::ISaveManager&>;
    void Construct(Services services);

    int frequencyInSeconds = 30;
    Engine::Ref<Engine::UI::Image> target;
    Engine::SpritePtr source1;
    Engine::SpritePtr source2;
    int activateAtLevel = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    float Now() const;

    std::optional<Services> services_;
    float lastSwap_ = 0.0f;
};

} // namespace Zoravel::UI
