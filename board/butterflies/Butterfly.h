#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/input/PointerHandlers.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class GameObject;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
class WorldSet;
}

namespace Zoravel::Game
{
class FreeCurrencyOffer;
}

namespace Zoravel::Animation
{

class ButterflyBonus;

// A butterfly crossing the world scene from right to left. A press released on it catches it:
// an ordinary one counts toward the frenzy and flies to the counter; a fairy opens the free
// hearts or gems offer it carries. It removes itself once it has left the screen on the left.
class Butterfly final : public Engine::Behaviour, public Engine::IMouseHandler
{
public:
    static constexpr const char* TemplatePath = "Prefabs/Butterfly";
    static constexpr float xPosDestroy = -600.0f;

    enum class Type
    {
        Butterfly = 0,
        FreeCurrency = 1,
    };

    struct Factory final : Di::Factory<Butterfly, Type>
    {
    };

    // The template: a sprite with a collider, an animator and a sparkle below it.
    static void BuildTemplate(Engine::GameObject& root);

    struct Services
    {
        ButterflyBonus& bonus;
        Kestrix::SaveData::ISaveManager& saveManager;
        Data::WorldSet& worlds;
    };
    using InjectConstruct = Di::Deps<ButterflyBonus&, Kestrix::SaveData::ISaveManager&, Data::WorldSet&>;
    void Construct(Services services, Type type);

    Engine::Vector3 Velocity{1.0f, 1.0f, 1.0f};
    // The bob: a sine of the fixed time and a little noise, off unless the template sets it.
    bool Hover = false;
    float HoverFactor = 20.0f;
    float NoiseFactor = 1.0f;
    std::string FreeHeartsAnimation = "FreeHearts";
    Engine::Color FreeHeartsColor{1.0f, 0.35f, 0.45f, 1.0f};
    std::string GemFairyAnimation = "GemFairy";
    Engine::Color GemFairyColor{0.3f, 0.8f, 1.0f, 1.0f};

    Type type() const { return type_; }
    bool IsCaught() const { return caught_; }
    bool IsPaused() const { return paused_; }
    const std::shared_ptr<Game::FreeCurrencyOffer>& Offer() const { return offer_; }

    void SetData(std::shared_ptr<Game::FreeCurrencyOffer> offer);
    void Caught();
    void DestroyMe();

protected:
    void Start() override;
    void Update() override;
    void OnMouseUp() override;

private:
    std::optional<Services> services_;
    Type type_ = Type::Butterfly;
    std::shared_ptr<Game::FreeCurrencyOffer> offer_;
    bool caught_ = false;
    bool paused_ = false;
};

} // namespace Zoravel::Animation
