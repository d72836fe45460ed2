/*
 * Builds the tile's object tree and runs one tile from creation to removal. Construct stores the
 * services and sets level and container, Start hooks up the bounce and accessory updates, and
 * after that presses either drag a hatched animal or open a wrapped one. The level, container and
 * merge count are the shared state from which Redraw works out the visible parts, so the setters
 * end in it. Movement and scaling tweens are registered under the tile, which lets OnDestroy
 * cancel them together. Construct has to come first, because services() throws without it.
 */
#include "board/grid/AnimalTile.h"

#include "board/accessories/AccessoryUpdateSignal.h"
#include "board/grid/SpriteAnimationBounce.h"
#include "board/achievements/AchievementSignals.h"
#include "board/economy/IFreeCurrencyOffer.h"
#include "board/grid/AnimalTileShaker.h"
#include "board/grid/AnimateAppearance.h"
#include "board/grid/AnimalXpAwards.h"
#include "board/grid/BoardSprite.h"
#include "board/grid/ISnapGrid.h"
#include "board/grid/ITileClickHandler.h"
#include "board/hud/LayerNames.h"
#include "core/data/AccessoryData.h"
#include "core/data/GameData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/data/worlds/SpriteManager.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/haptics/VibrationManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/AudioClips.h"
#include "core/views/ISharedOverlayView.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Format.h"
#include "platform/timer/TimerManager.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <stdexcept>

namespace Zoravel::Game
{
namespace
{

using Kestrix::Data::SpriteId;

// The new-animal wrapper shows at this share of its renderer's scale: its art is as much larger,
// so that it stands as large as a bundle.
constexpr float NewAnimalScale = 0.27f;

// Pieces start inactive unless asked otherwise, because Redraw decides which of them shows for the
// current container.
Engine::SpriteRenderer& Piece(Engine::GameObject& parent, const char* name, const char* sprite,
                              bool active = false, float pixelsPerUnit = 1.0f)
{
    Engine::GameObject& object = parent.CreateChild(name);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(BoardSprite(sprite, pixelsPerUnit));
    renderer.SetSortingLayerName(LayerNames::Animals);
    object.SetActive(active);
    return renderer;
}

Engine::ParticleSystem& Effect(Engine::GameObject& parent, const char* name)
{
    Engine::GameObject& object = parent.CreateChild(name);
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    // The effect neither starts by itself nor loops, and its object is off; the tile's Play member
    // switches the object on before starting it.
    particles.SetPlayOnAwake(false);
    particles.SetLoop(false);
    particles.SetDuration(1.0f);
    particles.SetStartLifetime(1.0f);
    object.SetActive(false);
    return particles;
}

void PlayOnce(const Engine::Ref<Engine::AudioSource>& source)
{
    if (source)
        source->PlayOneShot(source->clip());
}

} // namespace

void AnimalTile::BuildTemplate(Engine::GameObject& root)
{
    auto& tile = root.AddComponent<AnimalTile>();
    root.AddComponent<Engine::BoxCollider2D>().SetSize({200.0f, 200.0f});
    // This is the one renderer that starts active; its picture arrives later, when ActivateAnimal
    // knows the level.
    tile.AnimalSprite = Piece(root, "AnimalSprite", "", true);
    tile.AnimalSprite->gameObject().AddComponent<SpriteAnimationBounce>();
    // As a child of the animal sprite the accessory inherits its scale and is hidden with it,
    // which is why UpdateAccessory divides by the animal's scale.
    Engine::GameObject& accessory = tile.AnimalSprite->gameObject().CreateChild("AccessorySprite");
    accessory.AddComponent<Engine::SpriteRenderer>().SetSortingLayerName(LayerNames::Animals);
    accessory.SetActive(false);
    tile.AccessorySprite = accessory;
    // The containers wiggle together, on an object of their own that stays active.
    Engine::GameObject& containers = root.CreateChild("ContainerShaker");
    containers.AddComponent<AnimalTileShaker>();
    tile.ContainerSprite = Piece(containers, "ContainerSprite", "bundle");
    // The order matters: Redraw picks a gift by index, 0 for the plain one, 1 with MoreGifts and 2
    // with MoreGifts2.
    tile.GiftSprites = {Piece(containers, "GiftSprite1", "gift"), Piece(containers, "GiftSprite2", "gift_upgraded_1"),
                        Piece(containers, "GiftSprite3", "gift_upgraded_2")};
    tile.BasketSprite = Piece(containers, "BasketSprite", "special_delivery");
    // The same factor serves as pixels per unit and as scale, and the two cancel: 100 pixels at
    // 0.27 per unit make about 370 units, and scaling by 0.27 gives 100 again. Changing one alone
    // would change the wrapper's size.
    tile.NewAnimalSprite = Piece(containers, "NewAnimalSprite", "new_critter_bundle", false, NewAnimalScale);
    tile.NewAnimalSprite->transform().SetLocalScale({NewAnimalScale, NewAnimalScale, NewAnimalScale});
    tile.SparkleEffect = Effect(root, "SparkleEffect");
    // The sparkle overrides the one-shot defaults because Redraw only switches its object on and
    // off and never calls Play on it.
    tile.SparkleEffect->SetLoop(true);
    tile.SparkleEffect->SetPlayOnAwake(true);
    tile.RevealEffect = Effect(root, "RevealEffect");
    tile.CloudEffect = Effect(root, "CloudEffect");
    tile.CloudBGGraphic = Piece(root, "CloudBGGraphic", "cloud_bg");
    tile.CloudGraphic = Piece(root, "CloudGraphic", "cloud");
    Engine::GameObject& prestige = root.CreateChild("PrestigeIndicator");
    prestige.AddComponent<AnimateAppearance>();
    tile.PrestigeLevelText = prestige.CreateChild("PrestigeLevelText").AddComponent<Engine::UI::Text>();
    prestige.SetActive(false);
    tile.PrestigeIndicator = prestige;
    Engine::GameObject& busyBee = root.CreateChild("BusyBeeObject");
    busyBee.AddComponent<Engine::SpriteRenderer>().SetSprite(BoardSprite("busy_bee"));
    busyBee.SetActive(false);
    tile.BusyBeeObject = busyBee;
}

void AnimalTile::Construct(Services services, int level, ContainerType containerType)
{
    // The services are stored before anything else, since the calls below reach them through
    // services().
    services_.emplace(std::move(services));
    const Services& s = *services_;

    // The world's own bundle art, where its sprite set has some.
    if (const Kestrix::Data::SpriteSet* set = s.sprites.CurrentSpriteSet.get())
    {
        const auto world = s.saveManager.Settings().CurrentWorld();
        // Sprites are compared by id, so art that already matches is left alone. A replacement
        // keeps the old pixels per unit, without which the new-animal wrapper would no longer fit
        // its 0.27 scale.
        auto reskin = [&](const Engine::Ref<Engine::SpriteRenderer>& renderer, SpriteId id)
        {
            if (!renderer)
                return;
            const std::string current = renderer->sprite() ? renderer->sprite()->id() : std::string();
            const std::string chosen = set->GetSprite(id, world, current);
            if (chosen != current)
                renderer->SetSprite(
                    BoardSprite(chosen, renderer->sprite() ? renderer->sprite()->pixelsPerUnit() : 1.0f));
        };
        reskin(ContainerSprite, SpriteId::Bundle);
        reskin(NewAnimalSprite, SpriteId::NewCritterBundle);
        // Only the name is kept here; SetContainerType puts the picture on the renderer when the
        // container is Free.
        FreeSprite = set->GetSprite(SpriteId::FreeBundle, world, FreeSprite);
    }

    // The level goes first because changeType resets the container to None; done after
    // SetContainerType, it would hatch every new tile.
    ActivateAnimal(level, true);
    CurrentSlotIndex = -1;
    startingContainer_ = containerType;
    SetContainerType(containerType, false);
    // The random offset of 0 to 4 gives tiles created at the same moment different pulse times.
    LastCurrencyPulse = runtime().time().fixedTime() + random_.Range(0.0f, 4.0f);
}

void AnimalTile::Start()
{
    // The animal sprite's object is inactive while the tile is wrapped, so the search has to
    // include inactive children.
    bounce_ = gameObject().GetComponentInChildren<SpriteAnimationBounce>(true);
    if (!services_)
        return;
    accessoryUpdates_ =
        services_->signals.Subscribe<Commands::AccessoryUpdateSignal>([this] { UpdateAccessory(); });
    // Construct draws without animation, and that path skips the accessory, so it gets its first
    // update here.
    UpdateAccessory();
}

void AnimalTile::OnDestroy()
{
    if (services_)
        services_->animations.Cancel(this);
    // The subscription and the timer callback both capture this tile, so they are cut before it
    // goes away.
    accessoryUpdates_.Disconnect();
    revealTimer_.Cancel();
}

void AnimalTile::ActivateAnimal(int newType, bool changeType)
{
    Data::IAnimalSet& animals = services().animals;
    const int size = animals.Size();
    // An empty set would give clamp an upper bound of -1, below its lower bound of 0, which is
    // undefined behaviour.
    if (size == 0)
        throw std::logic_error("AnimalTile: the world's animal set is empty");
    // With 10 animals the valid range is 0 to 9, so a request for 10, such as a level-up from the
    // top, stays at 9 and logs an error.
    const int clamped = std::clamp(newType, 0, size - 1);
    if (clamped != newType)
        Engine::Debug::LogError(
            Engine::Format("Caught an animal trying to be an invalid type! ({0})", newType));
    type_ = clamped;
    // The tile keeps a plain pointer to the entry and does not own it, so the entry has to outlive
    // this use.
    data_ = &animals.GetAnimal(type_);
    if (AnimalSprite)
        AnimalSprite->SetSprite(BoardSprite(data_->Sprite));
    // Without changeType just the level, data and picture change; wrapping, scale and sparkle wait
    // for the next Redraw.
    if (changeType)
    {
        container_ = ContainerType::None;
        Redraw(false);
    }
}

void AnimalTile::LevelUp(bool changeType)
{
    // The accessory is looked up by level and the redraw inside ActivateAnimal does not animate,
    // so it is refreshed separately.
    ActivateAnimal(type_ + 1, changeType);
    UpdateAccessory();
}

void AnimalTile::SetMaxLevelMerge(int level)
{
    maxLevelMerges_ = level;
    // Activating the same level again hatches the tile and redraws it with the new count, unlike
    // ShowMaxLevelMergeCount, which leaves the container as it is.
    ActivateAnimal(type_, true);
}

void AnimalTile::ShowMaxLevelMergeCount(int level)
{
    maxLevelMerges_ = level;
    Redraw(false);
}

void AnimalTile::SetContainerType(ContainerType containerType, bool animate)
{
    container_ = containerType;
    // A free animal shares the egg's renderer, so its picture is put there before Redraw shows it.
    if (containerType == ContainerType::Free && ContainerSprite)
        ContainerSprite->SetSprite(BoardSprite(FreeSprite));
    Redraw(animate);
}

void AnimalTile::SetContainerToNone()
{
    SetContainerType(ContainerType::None, true);
}

void AnimalTile::Show(const Engine::Ref<Engine::SpriteRenderer>& renderer, bool shown)
{
    if (renderer)
        renderer->gameObject().SetActive(shown);
}

void AnimalTile::Redraw(bool animate)
{
    if (AnimalSprite)
    {
        // A worn skin makes the animal transparent, so each redraw starts from full opacity;
        // UpdateAccessory hides it again where needed.
        AnimalSprite->SetColor(AnimalSprite->color().WithAlpha(1.0f));
        const float scale = data_->SpriteScalingFactor;
        AnimalSprite->transform().SetLocalScale({scale, scale, 1.0f});
    }
    // Levels are 0-based, so in a set of 10 the top level is 9.
    const bool topLevel = type_ + 1 == services().animals.Size();
    Show(AnimalSprite, container_ == ContainerType::None);
    // The array size matches no index, so every gift stays hidden unless the container is a gift.
    // MoreGifts2 wins when both products are active.
    std::size_t gift = GiftSprites.size();
    if (container_ == ContainerType::Gift)
    {
        const auto& settings = services().saveManager.Settings();
        using Product = Kestrix::Data::PurchaseData::Id;
        gift = settings.IsProductActive(Product::MoreGifts2)  ? 2
               : settings.IsProductActive(Product::MoreGifts) ? 1
                                                              : 0;
    }
    for (std::size_t i = 0; i < GiftSprites.size(); ++i)
        Show(GiftSprites[i], i == gift);
    Show(ContainerSprite, container_ == ContainerType::Egg || container_ == ContainerType::Free);
    Show(BasketSprite, container_ == ContainerType::SpecialDelivery);
    if (SparkleEffect)
        SparkleEffect->gameObject().SetActive(topLevel || container_ == ContainerType::SpecialDelivery ||
                                              container_ == ContainerType::NewAnimal);
    Show(NewAnimalSprite, container_ == ContainerType::NewAnimal);
    if (PrestigeIndicator)
        PrestigeIndicator->SetActive(maxLevelMerges_ > 0);
    if (PrestigeLevelText)
        PrestigeLevelText->SetText(std::to_string(maxLevelMerges_));
    if (BusyBeeObject)
        BusyBeeObject->SetActive(container_ == ContainerType::BusyBee);
    // Leftover effects are switched off before any animation starts; done later, this would hide
    // the reveal that AnimateAnimalAppearance may play.
    for (const auto* effect : {&RevealEffect, &CloudEffect})
        if (*effect)
            (*effect)->gameObject().SetActive(false);
    Show(CloudGraphic, false);
    Show(CloudBGGraphic, false);

    // Callers that redraw without animation must refresh the accessory themselves, as LevelUp
    // does.
    if (!animate)
        return;
    UpdateAccessory();
    // The wrapper has to settle at its own 0.27 scale, while the animal settles at the scaling
    // factor from its data.
    if (container_ == ContainerType::NewAnimal)
        AnimateAnimalAppearance(NewAnimalScale, false, NewAnimalSprite.Get());
    else
        AnimateAnimalAppearance(1.0f, true, AnimalSprite.Get());
}

void AnimalTile::AnimateAnimalAppearance(float baseScale, bool useScalingFactor,
                                         Engine::SpriteRenderer* sprite)
{
    if (sprite == nullptr)
        sprite = AnimalSprite.Get();
    const float factor = useScalingFactor ? data_->SpriteScalingFactor : 1.0f;
    // This must run before the scale is set to zero below, because accessory placement divides by
    // the animal's current scale.
    UpdateAccessory();
    if (bounce_ && bounce_->IsBouncing())
        bounce_->Cancel();
    const Services& s = services();
    if (sprite != nullptr)
    {
        Engine::Transform& target = sprite->transform();
        // The sprite grows from nothing to 10% over its size and then settles. With base 1 and
        // factor 1.2 it reaches 1.32 after the first 0.1 step and 1.2 after the second.
        target.SetLocalScale(Engine::Vector3::zero());
        Tweens::Sequence pop = s.tweens.NewSequence(*this);
        pop.Append(s.tweens.Scale(target, baseScale * factor * 1.1f, 0.1f).SetEase(Tweens::Ease::InOutCubic));
        pop.Append(s.tweens.Scale(target, baseScale * factor, 0.1f).SetEase(Tweens::Ease::InOutCubic));
        s.animations.AddAnimation(this, pop);
    }
    // The comparison is strict: with MinBundle at 3, level 4 plays the effect and level 3 does
    // not.
    if (s.saveManager.Settings().MinBundle() < type_)
        Play(RevealEffect);
}

bool AnimalTile::CanBounce() const
{
    return IsHatched() && bounce_;
}

float AnimalTile::Bounce()
{
    return CanBounce() ? bounce_->Animate(data_->SpriteScalingFactor) : 0.0f;
}

void AnimalTile::Play(const Engine::Ref<Engine::ParticleSystem>& effect)
{
    if (!effect)
        return;
    // Redraw and the template leave effect objects inactive, so the object is switched on before
    // it plays.
    effect->gameObject().SetActive(true);
    effect->Play();
}

void AnimalTile::SetSortingLayer(const char* layer)
{
    for (const auto* renderer : {&AnimalSprite, &ContainerSprite, &BasketSprite})
        if (*renderer)
            (*renderer)->SetSortingLayerName(layer);
    // The accessory has a renderer of its own, so it is moved along with the animal to keep both
    // on one layer.
    if (AccessorySprite)
        if (auto* accessory = AccessorySprite->GetComponent<Engine::SpriteRenderer>())
            accessory->SetSortingLayerName(layer);
}

void AnimalTile::UpdateAccessory()
{
    // The data pointer is null until the first ActivateAnimal, and a call that early does nothing.
    if (!AccessorySprite || !AnimalSprite || data_ == nullptr)
        return;
    const Services& s = services();
    Engine::SpriteRenderer* accessoryRenderer = AccessorySprite->GetComponent<Engine::SpriteRenderer>();
    const auto& worn = s.saveManager.Settings().AccessoriesActive;
    // Worn accessories are keyed by world and by one less than the data's Level, so Level 5 is
    // looked up as 4.
    const auto key = AccessoryLookup{s.saveManager.Settings().CurrentWorld(), data_->Level - 1};
    const auto found = worn.find(key);
    // A wrapped tile counts as wearing nothing, whatever the settings hold for its level.
    const Data::AccessoryData* accessory =
        found != worn.end() && IsHatched() ? s.gameData.GetAccessoryData(found->second) : nullptr;
    const Engine::SpritePtr& animalSprite = AnimalSprite->sprite();
    if (accessory == nullptr || accessoryRenderer == nullptr || !animalSprite)
    {
        // Opacity is restored here as well, or an animal whose skin was taken off would stay
        // invisible.
        AnimalSprite->SetColor(AnimalSprite->color().WithAlpha(1.0f));
        AccessorySprite->SetActive(false);
        return;
    }

    AccessorySprite->SetActive(true);
    accessoryRenderer->SetSprite(BoardSprite(accessory->Sprite));
    const auto& placement = data_->AccessoryData.GetTransform(*accessory);
    Engine::Transform& animal = AnimalSprite->transform();
    // The accessory lives in the animal's local space, so the world-space centre of the bounds is
    // converted first.
    const Engine::Vector3 centre = animal.InverseTransformPoint(AnimalSprite->bounds().center);
    const float ppu = animalSprite->pixelsPerUnit();
    const float scaleX = animal.localScale().x;
    Engine::Vector2 offset;
    if (accessory->IsSkin())
    {
        // A skin replaces the picture: it sits on the sprite's centre, not its pivot.
        const Engine::Vector2 pivot = animalSprite->pivot();
        const Engine::Rect rect = animalSprite->rect();
        // This is the distance from the picture's middle to its pivot in units. A 200 by 100
        // sprite with its pivot at (100, 0) and 1 pixel per unit gives (0, -50).
        offset = {(pivot.x - rect.width / 2.0f) / ppu, (pivot.y - rect.height / 2.0f) / ppu};
        // The animal is made transparent rather than inactive, because switching its object off
        // would hide the skin, its child, too.
        AnimalSprite->SetColor(AnimalSprite->color().WithAlpha(0.0f));
    }
    else
    {
        AnimalSprite->SetColor(AnimalSprite->color().WithAlpha(1.0f));
    }
    Engine::Transform& target = AccessorySprite->transform();
    // Placement offsets are doubled, converted from pixels to units and divided by the parent's
    // scale; a positive y moves down. With position (10, 20), 2 pixels per unit and scale 0.5, the
    // shift is (20, -40).
    target.SetLocalPosition({centre.x + offset.x + 2.0f * placement.Position.x / ppu / scaleX,
                             centre.y + offset.y - 2.0f * placement.Position.y / ppu / scaleX, centre.z});
    // Dividing by the animal's factor cancels the inherited scale: 1.5 on an animal of factor 0.75
    // becomes 2 locally and 1.5 on the board. A negative x mirrors the picture.
    const float scale = placement.Scale / data_->SpriteScalingFactor;
    target.SetLocalScale({placement.FlipHorizontal ? -scale : scale, scale, 0.0f});
    target.SetLocalEulerZ(-placement.Rotation);
}

void AnimalTile::OnMouseDown()
{
    if (!services_ || services_->overlay.IsActive())
        return;
    // Wrapped tiles are raised as well, and OnMouseUp lowers them again; a hatched one returns to
    // its layer when its move ends.
    SetSortingLayer(LayerNames::Foreground);
    if (!IsHatched())
        return;
    selected_ = true;
    // One still on its way to a slot goes back to that slot, not to where the finger caught it.
    const bool settling = settle_.IsActive();
    // The tween's state is read before this line ends it. MoveTo has already stored the target
    // slot as the pick-up position, so that value is kept for a settling tile.
    settle_.Kill();
    services_->board.SetDraggedTile(this);
    if (!settling)
        pickUpPosition_ = transform().position();
    services_->board.HighlightMatches(*this);
}

void AnimalTile::Update()
{
    if (!services_)
        return;
    const Services& s = *services_;
    if (s.overlay.IsActive())
    {
        // An overlay ends a running drag, and the check after it also releases the board's
        // reference if it still names this tile.
        if (selected_)
            CancelDrag();
        if (s.board.DraggedTile() == this)
            s.board.SetDraggedTile(nullptr);
        return;
    }
    if (!selected_)
        return;
    const auto touch = s.input.firstTouch();
    Engine::Camera* camera = Engine::Camera::main(runtime());
    // Without a touch or a camera the tile stays where it is for this frame and remains selected.
    if (!touch || camera == nullptr)
        return;
    Engine::Vector3 world = camera->ScreenToWorldPoint({touch->position.x, touch->position.y, 0.0f});
    // The converted point carries the camera's depth, so z is set to 0 to keep the tile in the
    // board's plane.
    world.z = 0.0f;
    transform().SetPosition(world);
}

void AnimalTile::CancelDrag()
{
    // A view opened under the finger: the animal goes back to the slot it came from.
    Deselect();
    ISnapGrid& board = services().board;
    const auto& slots = board.SnapPositions();
    // An unplaced tile has index -1, and a slot entry may be empty; in both cases the tile returns
    // to its pick-up position instead.
    if (CurrentSlotIndex >= 0 && CurrentSlotIndex < static_cast<int>(slots.size()) && slots[CurrentSlotIndex])
        MoveTo(board.GetAnchorPosition(*slots[CurrentSlotIndex]), true);
    else
        SetOriginalPos();
    board.ClearHighlights();
}

void AnimalTile::Deselect()
{
    selected_ = false;
    ISnapGrid& board = services().board;
    // The reference is cleared only if it names this tile, so another tile's drag is left alone.
    if (board.DraggedTile() == this)
        board.SetDraggedTile(nullptr);
}

void AnimalTile::OnMouseUp()
{
    if (!services_ || services_->overlay.IsActive())
        return;
    if (IsHatched())
    {
        Drop();
        return;
    }
    if (revealPending_)
    {
        // The unlock is already under way; the tile hatches by itself.
        SetSortingLayer(LayerNames::Animals);
        return;
    }
    // The signal and the handlers run before the container opens, so they still see the wrapped
    // state.
    services_->signals.Fire(Kestrix::Achievement::OpenContainerSignal{container_, 1});
    for (ITileClickHandler* handler : services_->clickHandlers)
        handler->HandleClick(*this);
    // Gifts and special deliveries are not opened here, which leaves their taps to the click
    // handlers. The container is read after the handlers ran, so a change they made counts.
    switch (container_)
    {
    case ContainerType::Egg:
    case ContainerType::Free:
    case ContainerType::NewAnimal:
    case ContainerType::BusyBee:
        OpenContainer();
        break;
    default:
        break;
    }
    SetSortingLayer(LayerNames::Animals);
}

void AnimalTile::Drop()
{
    ISnapGrid& board = services().board;
    if (const auto nearest = board.TryFindNearest(transform().position(), true))
        board.ApplyTile(*this, *nearest);
    else
        SetOriginalPos();
    // The tile is applied to the slot while it still counts as selected and dragged, and both
    // paths clear that state afterwards.
    Deselect();
    board.ClearHighlights();
}

void AnimalTile::OpenContainer()
{
    const Services& s = services();
    switch (container_)
    {
    case ContainerType::BusyBee:
        if (offer_)
            offer_->Show();
        // A bee standing in an occupied slot is removed through the board; one without a slot
        // destroys its own object.
        if (CurrentSlotIndex >= 0 && s.board.Slots().count(CurrentSlotIndex) != 0)
            s.board.RemoveAt(CurrentSlotIndex);
        else
            Engine::Destroy(gameObject());
        break;
    case ContainerType::NewAnimal:
        if (s.board.ShowUnlockDialog(type_))
        {
            // While this flag is set OnMouseUp ignores taps, so the container cannot be opened a
            // second time before the timer hatches it.
            revealPending_ = true;
            revealTimer_ = s.timers.Register(
                1.0f,
                [this]
                {
                    revealPending_ = false;
                    SetContainerToNone();
                },
                {.owner = &gameObject()});
        }
        else
        {
            SetContainerType(ContainerType::None, true);
        }
        break;
    default: // an egg or a free animal
        SetContainerType(ContainerType::None, true);
        // With this setting on, the tile is passed as both partners of a merge, so the XP follows
        // the merge rule rather than the bundle rule.
        if (s.settings.LessXPGrantingForStoreGift())
            s.xpAwards.AwardMergeXp(*this, *this);
        else
            s.xpAwards.AwardBundleOpenedXp(*this);
        // Only eggs and free animals count as opened bundles; bees and new animals do not reach
        // this line.
        s.saveManager.PlayerData().OpenedBundleCount += 1;
        break;
    }
    // These steps follow every kind of opening. For a new animal with a dialog the slots are saved
    // while it is still wrapped, since it hatches only when the timer fires.
    PlayOnce(s.audioClips.bundleOpen);
    s.vibration.Vibrate(Kestrix::Util::VibrationType::HapticImpactMedium);
    s.saveManager.RequestSave();
    s.board.SaveSlots();
}

void AnimalTile::MoveTo(Engine::Vector3 position, bool doTween)
{
    if (gameObject().IsMarkedForDestroy())
        return;
    // Where it comes to rest is where it goes back to until the next pick-up.
    pickUpPosition_ = position;
    if (!doTween)
    {
        transform().SetPosition(position);
        return;
    }
    const Services& s = services();
    // An earlier move is stopped first, so two tweens never pull the tile towards different slots.
    settle_.Kill();
    // The tile keeps its raised layer while it glides and drops back to the Animals layer on
    // arrival.
    settle_ = s.tweens.Move(transform(), position, 0.5f)
                  .SetEase(Tweens::Ease::InOutCubic)
                  .OnComplete([this] { SetSortingLayer(LayerNames::Animals); });
    s.animations.AddAnimation(this, settle_);
}

void AnimalTile::SetOriginalPos()
{
    MoveTo(pickUpPosition_, true);
}

void AnimalTile::DropTo(Engine::Vector3 position)
{
    pickUpPosition_ = position;
    const float screenHeight = static_cast<float>(runtime().device().screenHeight());
    // The fall starts one screen height above the target: for y 300 on a screen 1920 high, at
    // 2220.
    transform().SetPosition({position.x, position.y + screenHeight, position.z});
    Show(CloudGraphic, true);
    Show(CloudBGGraphic, true);
    const Services& s = services();
    s.animations.AddAnimation(
        this, s.tweens.Move(transform(), position, 0.5f).SetEase(Tweens::Ease::OutBack, 0.4f));
    // The dust and the sound start at 0.3, before the 0.5 move ends, because the easing has the
    // tile nearly in place by then.
    s.animations.AddAnimation(this, s.tweens
                                        .DelayedCall(*this, 0.3f,
                                                     [this]
                                                     {
                                                         Play(CloudEffect);
                                                         PlayOnce(services().audioClips.bundleDrop);
                                                     }));
    s.animations.AddAnimation(
        this, s.tweens
                  .DelayedCall(*this, 0.4f,
                               [this]
                               {
                                   // The clouds are checked again because this runs 0.4 after the
                                   // drop began.
                                   if (!CloudGraphic || !CloudBGGraphic)
                                       return;
                                   const Services& s = services();
                                   const Engine::Vector3 scale = CloudGraphic->transform().localScale();
                                   // The stretch is relative to the cloud's present scale and
                                   // mostly sideways: (1, 1, 1) grows to (1.75, 1.1, 1).
                                   s.animations.AddAnimation(
                                       this,
                                       s.tweens.Scale(CloudGraphic->transform(),
                                                      {scale.x * 1.75f, scale.y * 1.1f, scale.z}, 0.5f));
                                   s.animations.AddAnimation(this, s.tweens.Fade(*CloudGraphic, 0.0f, 0.5f));
                                   // The stretch and both fades take 0.5 each, so the end of this
                                   // one, about 0.9 after the drop began, can switch off all the
                                   // cloud parts.
                                   s.animations.AddAnimation(
                                       this, s.tweens.Fade(*CloudBGGraphic, 0.0f, 0.5f)
                                                 .OnComplete(
                                                     [this]
                                                     {
                                                         Show(CloudGraphic, false);
                                                         Show(CloudBGGraphic, false);
                                                         if (CloudEffect)
                                                             CloudEffect->gameObject().SetActive(false);
                                                     }));
                               }));
}

} // namespace Zoravel::Game
