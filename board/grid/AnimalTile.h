#pragma once

#include "core/data/ContainerType.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/input/PointerHandlers.h"
#include "platform/runtime/Random.h"
#include "platform/timer/Timer.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class EventSystem;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
namespace UI
{
class Text;
}
} // namespace Engine

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class AnimationManager;
class IServerSettings;
class SpriteManager;
class VibrationManager;
} // namespace Kestrix::Util

namespace Kestrix::Views
{
class AudioClips;
class ISharedOverlayView;
} // namespace Kestrix::Views

namespace Tweens
{
class TweenSystem;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::Data
{
struct AnimalData;
class GameData;
class IAnimalSet;
} // namespace Zoravel::Data

namespace Zoravel::Game
{

class SpriteAnimationBounce;

class AnimalXpAwards;
class IFreeCurrencyOffer;
class ISnapGrid;
class ITileClickHandler;

// One piece on the board: an animal of some level, hatched or wrapped in a container. It draws
// itself for its container, lets the player drag a hatched animal onto the board, opens
// containers when tapped and plays the small board animations. Container state only moves
// towards hatched (a merge may wrap a hatched tile as a new animal).
class AnimalTile final : public Engine::Behaviour, public Engine::IMouseHandler
{
public:
    static constexpr const char* TemplatePath = "Prefabs/AnimalTile";
    static constexpr const char* Group = "Animals";

    struct Factory final : Di::Factory<AnimalTile, int, ContainerType>
    {
    };

    // The template's parts, with the default art of each.
    static void BuildTemplate(Engine::GameObject& root);

    struct Services
    {
        ISnapGrid& board;
        Data::IAnimalSet& animals;
        Kestrix::SaveData::ISaveManager& saveManager;
        Kestrix::Views::ISharedOverlayView& overlay;
        Kestrix::Util::SpriteManager& sprites;
        Kestrix::Util::AnimationManager& animations;
        Tweens::TweenSystem& tweens;
        Timers::TimerManager& timers;
        Di::SignalBus& signals;
        std::vector<ITileClickHandler*> clickHandlers;
        Kestrix::Util::IServerSettings& settings;
        AnimalXpAwards& xpAwards;
        Kestrix::Util::VibrationManager& vibration;
        Kestrix::Views::AudioClips& audioClips;
        Engine::EventSystem& input;
        Data::GameData& gameData;
    };
    using InjectConstruct =
        Di::Deps<ISnapGrid&, Data::IAnimalSet&, Kestrix::SaveData::ISaveManager&,
                 Kestrix::Views::ISharedOverlayView&, Kestrix::Util::SpriteManager&,
                 Kestrix::Util::AnimationManager&, Tweens::TweenSystem&, Timers::TimerManager&,
                 Di::SignalBus&, std::vector<ITileClickHandler*>, Kestrix::Util::IServerSettings&,
                 AnimalXpAwards&, Kestrix::Util::VibrationManager&, Kestrix::Views::AudioClips&,
                 Engine::EventSystem&, Data::GameData&>;
    void Construct(Services services, int level, ContainerType containerType);

    // Parts, set by the template.
    Engine::Ref<Engine::SpriteRenderer> AnimalSprite;
    Engine::Ref<Engine::SpriteRenderer> ContainerSprite;
    std::array<Engine::Ref<Engine::SpriteRenderer>, 3> GiftSprites; // by gift grade
    Engine::Ref<Engine::SpriteRenderer> BasketSprite;
    Engine::Ref<Engine::SpriteRenderer> NewAnimalSprite;
    Engine::Ref<Engine::ParticleSystem> SparkleEffect;
    Engine::Ref<Engine::ParticleSystem> RevealEffect;
    Engine::Ref<Engine::ParticleSystem> CloudEffect;
    Engine::Ref<Engine::SpriteRenderer> CloudGraphic;
    Engine::Ref<Engine::SpriteRenderer> CloudBGGraphic;
    Engine::Ref<Engine::GameObject> PrestigeIndicator;
    Engine::Ref<Engine::UI::Text> PrestigeLevelText;
    Engine::Ref<Engine::GameObject> BusyBeeObject;
    std::string FreeSprite = "free_bundle";
    // Shares the animal renderer's local space (a child of its object).
    Engine::Ref<Engine::GameObject> AccessorySprite;

    // The animal level, a 0-based index into the world's animal set.
    int Type() const { return type_; }
    const Data::AnimalData& Data() const { return *data_; }
    ContainerType GetContainerType() const { return container_; }
    ContainerType GetStartingContainerType() const { return startingContainer_; }
    bool IsHatched() const { return container_ == ContainerType::None; }
    bool IsNew() const { return container_ == ContainerType::NewAnimal; }
    // The top-level merge count shown on the tile.
    int MaxLevelMergeCount() const { return maxLevelMerges_; }
    bool IsSelected() const { return selected_; }
    // A new animal's reveal is running: the tile hatches when it ends.
    bool IsRevealPending() const { return revealPending_; }

    // The slot the tile stands on, -1 until placed.
    int CurrentSlotIndex = -1;
    // Fixed-step time of the tile's last heart pulse.
    float LastCurrencyPulse = 0.0f;

    // Clamps the level to the set (logging an error when it had to); with changeType the tile
    // hatches and is redrawn at once.
    void ActivateAnimal(int newType, bool changeType);
    void LevelUp(bool changeType);
    void SetContainerType(ContainerType containerType, bool animate);
    void SetContainerToNone();
    void SetMaxLevelMerge(int level);
    // Stores the count without hatching: a wrapped top-level animal keeps its wrapping.
    void ShowMaxLevelMergeCount(int level);
    void AddData(std::shared_ptr<IFreeCurrencyOffer> offer) { offer_ = std::move(offer); }

    void MoveTo(Engine::Vector3 position, bool doTween);
    void DropTo(Engine::Vector3 position);
    void SetOriginalPos();
    void AnimateAnimalAppearance(float baseScale, bool useScalingFactor,
                                 Engine::SpriteRenderer* sprite = nullptr);
    void UpdateAccessory();

    // A hatched tile with a bounce on its sprite.
    bool CanBounce() const;
    // Bounces the sprite at the animal's scale; the seconds until it settles, 0 when refused.
    float Bounce();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    void Redraw(bool animate);
    void SetSortingLayer(const char* layer);
    void Deselect();
    void CancelDrag();
    void Drop();
    void OpenContainer();
    void Play(const Engine::Ref<Engine::ParticleSystem>& effect);
    static void Show(const Engine::Ref<Engine::SpriteRenderer>& renderer, bool shown);

    // What Construct received; asking before Construct is a wiring fault and throws.
    const Services& services() const { return services_.value(); }

    std::optional<Services> services_;
    Engine::Ref<SpriteAnimationBounce> bounce_;

    int type_ = 0;
    Data::AnimalData* data_ = nullptr;
    ContainerType container_ = ContainerType::Egg;
    ContainerType startingContainer_ = ContainerType::Egg;
    int maxLevelMerges_ = 0;
    bool selected_ = false;
    Engine::Vector3 pickUpPosition_;
    // The running move to a slot; a press stops it, so the finger alone moves the tile.
    Tweens::Tween settle_;
    std::shared_ptr<IFreeCurrencyOffer> offer_;
    Timers::Timer revealTimer_;
    bool revealPending_ = false;
    Engine::Random random_;
    Engine::ScopedConnection accessoryUpdates_;
};

} // namespace Zoravel::Game
