/*
 * Frames the active slots by setting the main camera's orthographic size and position. Invoke
 * works out both from the slots' anchor points, then either applies them at once or tweens towards
 * them. Between Initialize and Dispose each platforms change triggers the tweened form.
 */
#include "board/grid/ZoomCameraToFitCommand.h"

#include "board/economy/IExperienceTracker.h"
#include "board/grid/ISnapGrid.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/util/lifecycle/AnimationManager.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace Zoravel::Game
{

namespace
{
constexpr int TutorialLastStep = 5;
} // namespace

ZoomCameraToFitCommand::ZoomCameraToFitCommand(Kestrix::Util::AnimationManager& animations,
                                               Tweens::TweenSystem& tweens,
                                               Kestrix::SaveData::ISaveManager& saveManager,
                                               IExperienceTracker& experience, ISnapGrid& board,
                                               Engine::Runtime& runtime)
    : animations_(animations), tweens_(tweens), saveManager_(saveManager), experience_(experience),
      board_(board), runtime_(runtime)
{
}

void ZoomCameraToFitCommand::Initialize()
{
    platformsChanged_ = experience_.OnUpdatePlatforms().Add([this] { Invoke(true); });
}

void ZoomCameraToFitCommand::Dispose()
{
    platformsChanged_.Disconnect();
    // The size tween holds a raw camera pointer, so tweens registered here are cancelled along
    // with the subscription.
    animations_.Cancel(this);
}

void ZoomCameraToFitCommand::Invoke(bool doTween)
{
    Engine::Camera* camera = Engine::Camera::main(runtime_);
    if (camera == nullptr)
        return;
    Engine::Transform& cameraTransform = camera->transform();
    // The box starts as a point at the camera's position, so that point is part of the fit even
    // when no slot is active.
    Engine::Bounds box(cameraTransform.position(), {});
    // An advert preview is an active slot, so it is framed along with the seats.
    for (const auto& slot : board_.SnapPositions())
        if (slot && slot->activeSelf())
            box.Encapsulate(board_.GetAnchorPosition(*slot));

    const Engine::Vector3 half = box.extents();
    // Orthographic size is half the view's height, so the half width is divided by the aspect.
    // With 400 needed upwards, 300 sideways and an aspect of 0.5, the width asks for 600 and wins.
    const float size = std::max(half.y + MarginY, (half.x + MarginX) / camera->aspect());
    // Every feature counts a tutorial step above the last as finished.
    const bool tutorialDone = saveManager_.PlayerData().TutorialProgress > TutorialLastStep;
    const float offset = tutorialDone ? PlayOffsetY : TutorialOffsetY;
    // The box's own z is dropped, so the camera keeps its fixed depth.
    const Engine::Vector3 target{box.center.x, box.center.y + offset, CameraZ};

    if (!doTween)
    {
        camera->SetOrthographicSize(size);
        cameraTransform.SetPosition(target);
        return;
    }
    // Size and position share one duration, so the zoom and the move end together.
    animations_.AddAnimation(this, tweens_
                                       .To(*camera, [camera] { return camera->orthographicSize(); },
                                           [camera](float value) { camera->SetOrthographicSize(value); },
                                           size, TweenSeconds));
    animations_.AddAnimation(this, tweens_.Move(cameraTransform, target, TweenSeconds));
}

} // namespace Zoravel::Game
