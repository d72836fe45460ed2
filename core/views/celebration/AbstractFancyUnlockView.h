#pragma once

#include "core/util/lifecycle/AnimationManager.h"
#include "core/views/AbstractQueuedView.h"
#include "core/views/celebration/IFancyUnlockView.h"
#include "core/views/celebration/PlayableDirectorController.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

#include <map>
#include <optional>
#include <string>

namespace Engine
{
class PlayableDirector;
}

namespace Engine::UI
{
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Views
{

// The base of the full-screen celebration: one prepared timeline per unlock type, the title and
// description, the subject in the middle, the background colour, taps, and the fade-out that
// closes it. Set up, it shows the first frame of its timeline paused; PlayActiveDirector plays
// it and AnimEnded tells when it reached its end. Pooled views are reinitialised per use.
class AbstractFancyUnlockView : public AbstractQueuedView, public IFancyUnlockView
{
public:
    using Parameters = PlayableDirectorController::Parameters;

    struct Services
    {
        AbstractView::Services view;
        Util::AnimationManager& animationManager;
        Tweens::TweenSystem& tweens;
        Engine::EventSystem& eventSystem;
    };
    using InjectConstruct = Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&,
                                     Util::AnimationManager&, Tweens::TweenSystem&, Engine::EventSystem&>;
    void Construct(Services services);

    // Parts of the template.
    Engine::Ref<Engine::UI::Text> txtTitle;
    Engine::Ref<Engine::UI::Text> txtDescription;
    // The description panel; its first image is its background.
    Engine::Ref<Engine::GameObject> pnlDescription;
    Engine::Ref<Engine::GameObject> subjectParent;
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::CanvasGroup> rootCanvasGroup;
    Engine::Ref<Engine::UI::Image> imgBackground;
    Engine::Color descBackgroundColor;

    Engine::Sink<Engine::Vector2> TapAction() override { return tapAction_; }
    Engine::Sink<> HideAction() override { return hideAction_; }
    Engine::Sink<> ShowAction() override { return showAction_; }
    Engine::Sink<> AnimEnded() { return animEnded_; }
    bool IsClosing() const override { return isClosing_; }
    void SetIsClosing(bool closing) override { isClosing_ = closing; }
    void TapToClose() override;

    // Each answers the controller beside the type's timeline, or null. The sprite form puts a
    // new 275 x 275 image named "subject" in the middle; the object form puts the object there.
    PlayableDirectorController* SetupUnlock(const std::string& type, const std::string& title,
                                            const std::string& description, Engine::SpritePtr sprite,
                                            Engine::Color bgColor, Parameters parameters = {});
    PlayableDirectorController* SetupUnlock(const std::string& type, const std::string& title,
                                            const std::string& description, Engine::GameObject& subject,
                                            Engine::Color bgColor, Parameters parameters = {});
    PlayableDirectorController* SetupUnlock(const std::string& type, const std::string& title,
                                            const std::string& description, Engine::Color bgColor,
                                            Parameters parameters = {});

    // Shows the first frame of the timeline, paused.
    void Show() override;
    // Hides at once, without the fade.
    void Hide() override;
    void PlayActiveDirector();
    void Reinitialize();
    void SetText(const std::string& title, const std::string& description);

protected:
    AbstractFancyUnlockView() = default;

    // Filled by the concrete view: a timeline per unlock type.
    virtual void SetDirectors() = 0;
    virtual void PreShow() {}
    virtual void PostShow() {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::map<std::string, Engine::Ref<Engine::PlayableDirector>> directors;
    std::string unlockType;

private:
    Engine::PlayableDirector* ActiveDirector() const;
    PlayableDirectorController* ControllerOf(const Engine::PlayableDirector* director) const;
    void HideAllTimelines();
    void InternalHide();
    void CheckEnd();
    void OnFingerUp(const Engine::Finger& finger);

    std::optional<Services> services_;
    bool isClosing_ = false;
    bool active_ = false;
    Engine::Event<Engine::Vector2> tapAction_;
    Engine::Event<> hideAction_;
    Engine::Event<> showAction_;
    Engine::Event<> animEnded_;
    Engine::ScopedConnection fingerUp_;
    Engine::ScopedConnection close_;
    Engine::ScopedConnection paused_;
    Engine::ScopedConnection stopped_;
};

} // namespace Kestrix::Views
