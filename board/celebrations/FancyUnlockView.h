#pragma once

#include "board/celebrations/FancyUnlockType.h"
#include "core/data/WorldId.h"
#include "core/views/celebration/AbstractFancyUnlockView.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/di/Pool.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::Game
{

// The full-screen celebration of the game: one overlay holds the timelines of every kind and
// switches between them. Overlays come from their pool and go back to it when they close.
class FancyUnlockView final : public Kestrix::Views::AbstractFancyUnlockView, public Di::Injectable<FancyUnlockView>
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlFancyUnlockView";
    static constexpr const char* Group = "CameraCanvas";
    static constexpr int InitialPoolSize = 1;
    static constexpr float fadeTime = 0.3f;

    // Grows when several celebrations wait in the queue at once.
    class Pool final : public Di::Pool<FancyUnlockView>
    {
    public:
        // A re-initialised overlay, inactive until the queue shows it, under "CameraCanvas".
        FancyUnlockView& Spawn();
    };

    // The overlay with its six timelines and their controllers; each timeline is longer than
    // its controller's jump and close times.
    static void BuildTemplate(Engine::GameObject& root);

    struct Services
    {
        AbstractFancyUnlockView::Services fancy;
        Kestrix::SaveData::ISaveManager& saveManager;
        Data::WorldSet& worlds;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                 Kestrix::Views::IViewDisplayManager&, Kestrix::Util::AnimationManager&, Tweens::TweenSystem&,
                 Engine::EventSystem&, Kestrix::SaveData::ISaveManager&, Data::WorldSet&>;
    void Construct(Services services);

    // Editor references: the timeline of each kind (ClaimAchievement plays the buy-item one).
    Engine::Ref<Engine::PlayableDirector> critterTimeline;
    Engine::Ref<Engine::PlayableDirector> levelUpWithUnlockTimeline;
    Engine::Ref<Engine::PlayableDirector> levelUpNoUnlockTimeline;
    Engine::Ref<Engine::PlayableDirector> buyItemTimeline;
    Engine::Ref<Engine::PlayableDirector> biomeUnlockTimeline;
    Engine::Ref<Engine::PlayableDirector> shareTimeline;

    using AbstractFancyUnlockView::SetupUnlock;
    Kestrix::Views::PlayableDirectorController* SetupUnlock(FancyUnlockType type, const std::string& title,
                                                            const std::string& description, Engine::SpritePtr sprite,
                                                            Engine::Color bgColor, Parameters parameters = {});
    Kestrix::Views::PlayableDirectorController* SetupUnlock(FancyUnlockType type, const std::string& title,
                                                            const std::string& description,
                                                            Engine::GameObject& subject, Engine::Color bgColor,
                                                            Parameters parameters = {});
    Kestrix::Views::PlayableDirectorController* SetupUnlock(FancyUnlockType type, const std::string& title,
                                                            const std::string& description, Engine::Color bgColor,
                                                            Parameters parameters = {});

    // The world set's unlock colour of the world, white when it defines none.
    static Engine::Color ColorForWorld(const Data::WorldSet& worlds, WorldId world);
    Engine::Color ActiveWorldColor() const override;

    // Moves the overlay under the scene's "CameraCanvas", keeping its local placement.
    void PlaceUnderCameraCanvas();
    // Cancels its tweens and hands it back to its pool (destroys it when it has none).
    void Despawn();
    // Closing a celebration made per use returns it to the pool.
    void Destroy() override;

    void OnSpawned();

protected:
    void SetDirectors() override;
    void PreShow() override;
    void PostShow() override;

private:
    bool IsShare() const;
    void StartTimeline();

    std::optional<Services> services_;
    Pool* pool_ = nullptr;
    bool spawned_ = false;
};

} // namespace Zoravel::Game
