#pragma once

#include "core/views/AudioClips.h"
#include "core/views/IAbstractView.h"
#include "core/views/ISharedOverlayView.h"
#include "core/views/IViewDisplayManager.h"
#include "platform/di/Deps.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine
{
class Camera;
}

namespace Engine::UI
{
class RectTransform;
}

namespace Kestrix::Views
{

// The base of every screen and dialog: a UI component that shows and hides through the scene's
// display queue, with the tap sound, and raises OnVisible once per activation when it first
// reaches the screen.
class AbstractView : public Engine::Behaviour, public IAbstractView
{
public:
    struct Services
    {
        ISharedOverlayView& sharedOverlayView;
        AudioClips& audioClips;
        IViewDisplayManager& viewDisplayManager;
    };
    using InjectConstruct = Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&>;
    void Construct(Services services);

    bool SupportsPromo() const override { return supportsPromo_; }
    void SetSupportsPromo(bool value) { supportsPromo_ = value; }
    bool SupportsBanner() const override { return supportsBanner_; }
    void SetSupportsBanner(bool value) { supportsBanner_ = value; }
    void SetActive(bool active) override;
    void Close() override;
    int Priority() const override { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    std::string ViewName() const override;
    Engine::Sink<> OnVisible() override { return onVisible_; }
    // Activates the view, hands it to the display queue and plays the tap sound.
    void Show() override;
    // Hands the view to the display queue's Hide and plays the tap sound.
    void Hide() override;

protected:
    AbstractView() = default;

    void OnEnable() override;
    void OnDisable() override;
    // Derived views that need the frame call this first.
    void Update() override;

    void PlayTapSound();

    // What Construct received, empty until then: a view made without a container shows and
    // hides without the display queue and plays no sound.
    const std::optional<Services>& viewServices() const { return viewServices_; }

private:
    // At least one corner of the rectangle on the screen.
    bool IsOnScreen() const;

    std::optional<Services> viewServices_;
    bool supportsPromo_ = false;
    bool supportsBanner_ = false;
    int priority_ = 1;
    Engine::Event<> onVisible_;
    bool isVisible_ = false;
    Engine::Ref<Engine::UI::RectTransform> rectTransform_;
    Engine::Ref<Engine::Camera> mainCamera_;
};

} // namespace Kestrix::Views
