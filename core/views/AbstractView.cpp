/*
 * Carries out showing, hiding and closing by handing the view to the display manager, and watches
 * for the moment it reaches the screen. OnEnable looks up the rectangle and the camera, Update
 * tests them frame by frame until the first hit, and OnDisable rearms the event for the next
 * activation. The manager and the sounds arrive through Construct; until then those steps are
 * skipped.
 */
#include "core/views/AbstractView.h"

#include "core/views/AudioClips.h"
#include "core/views/IViewDisplayManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Kestrix::Views
{

void AbstractView::Construct(Services services)
{
    // Services holds references and so cannot be assigned; emplace builds it in place, and also
    // replaces an earlier one.
    viewServices_.emplace(std::move(services));
}

void AbstractView::SetActive(bool active)
{
    gameObject().SetActive(active);
}

void AbstractView::Close()
{
    if (viewServices_)
        viewServices_->viewDisplayManager.Close(*this);
}

std::string AbstractView::ViewName() const
{
    return gameObject().name();
}

void AbstractView::Show()
{
    Engine::Debug::Log("AbstractView Show");
    // Activated before the queue sees it, so the queue has the last word on which view stays
    // active.
    SetActive(true);
    if (viewServices_)
        viewServices_->viewDisplayManager.Show(*this);
    PlayTapSound();
}

void AbstractView::Hide()
{
    Engine::Debug::Log("AbstractView Hide");
    if (viewServices_)
        viewServices_->viewDisplayManager.Hide(*this);
    PlayTapSound();
}

void AbstractView::OnEnable()
{
    rectTransform_ = GetComponent<Engine::UI::RectTransform>();
    // Looked up again on each activation; without such an object the camera stays null and
    // IsOnScreen turns to the canvas.
    Engine::GameObject* cameraObject = runtime().scenes().Find("Main Camera");
    mainCamera_ = cameraObject != nullptr ? cameraObject->GetComponent<Engine::Camera>() : nullptr;
}

void AbstractView::OnDisable()
{
    isVisible_ = false;
}

void AbstractView::Update()
{
    // The flag is tested first, so the corners are no longer computed once the event has been
    // raised.
    if (isVisible_ || !IsOnScreen())
        return;
    // Set before the event is raised, so that a reset by OnDisable during a handler is not
    // overwritten.
    isVisible_ = true;
    onVisible_.Invoke();
}

void AbstractView::PlayTapSound()
{
    if (viewServices_)
        viewServices_->audioClips.PlayTapSound();
}

bool AbstractView::IsOnScreen() const
{
    const Engine::UI::RectTransform* rect = rectTransform_.Get();
    if (rect == nullptr)
        return false;
    const Engine::Camera* camera = mainCamera_.Get();
    // Without a scene camera the rectangle's own canvas tells where it lands on the screen.
    const Engine::UI::Canvas* canvas =
        camera == nullptr ? GetComponentInParent<Engine::UI::Canvas>() : nullptr;
    if (camera == nullptr && canvas == nullptr)
        return false;
    const Engine::Device& device = runtime().device();
    const auto width = static_cast<float>(device.screenWidth());
    const auto height = static_cast<float>(device.screenHeight());
    for (const Engine::Vector3& corner : rect->GetWorldCorners())
    {
        Engine::Vector2 screen;
        if (camera != nullptr)
        {
            const Engine::Vector3 point = camera->WorldToScreenPoint(corner);
            screen = {point.x, point.y};
        }
        else
            screen = canvas->WorldToScreenPoint(corner);
        // The far edges are exclusive: on a screen 1080 wide, x = 0 is inside and x = 1080 is not.
        if (screen.x >= 0.0f && screen.x < width && screen.y >= 0.0f && screen.y < height)
            return true;
    }
    return false;
}

} // namespace Kestrix::Views
