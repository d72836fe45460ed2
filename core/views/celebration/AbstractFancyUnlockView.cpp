/*
 * Runs the celebration of an unlock on top of the queued view and reports when the animation ends,
 * when the screen is tapped and when the view is hidden. SetupUnlock chooses a timeline by type
 * and fills in texts, colour and subject, Show leaves that timeline paused at its start,
 * PlayActiveDirector runs it, and TapToClose or Hide ends it. ActiveDirector links these steps by
 * looking unlockType up in directors on each call. Reinitialize readies a used view and has to
 * come before the next SetupUnlock and its new listeners.
 */
#include "core/views/celebration/AbstractFancyUnlockView.h"

#include "core/util/lifecycle/AnimationManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/PlayableDirector.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kestrix::Views
{

namespace
{

constexpr float subjectSize = 275.0f;
constexpr float fadeSeconds = 0.3f;

Engine::UI::Image* BackgroundOf(const Engine::Ref<Engine::GameObject>& panel)
{
    return panel ? panel->GetComponentInChildren<Engine::UI::Image>(true) : nullptr;
}

} // namespace

void AbstractFancyUnlockView::Construct(Services services)
{
    // Takes its part before the move below empties services. Construct has to run before Awake,
    // which connects fingerUp only when services_ is set.
    AbstractQueuedView::Construct(services.view);
    services_.emplace(std::move(services));
}

void AbstractFancyUnlockView::Awake()
{
    SetDirectors();
    // Like a tap, a press while the overlay fades out does nothing: it would hide it twice.
    if (btnClose)
        close_ = btnClose->onClick().Add(
            [this]
            {
                if (!IsClosing())
                    TapToClose();
            });
    if (services_)
        fingerUp_ = services_->eventSystem.fingerUp().Add([this](const Engine::Finger& finger)
                                                          { OnFingerUp(finger); });
    HideAllTimelines();
}

void AbstractFancyUnlockView::OnDestroy()
{
    // A fade from TapToClose is registered under this view and calls InternalHide on it when done,
    // so it is cancelled before the view goes.
    if (services_)
        services_->animationManager.Cancel(this);
    fingerUp_.Disconnect();
}

void AbstractFancyUnlockView::Update()
{
    AbstractQueuedView::Update();
    // Polled as well as signalled, since the end is judged by the director's time; CheckEnd lets
    // only one of the calls report it.
    if (active_)
        CheckEnd();
}

PlayableDirectorController* AbstractFancyUnlockView::SetupUnlock(const std::string& type,
                                                                 const std::string& title,
                                                                 const std::string& description,
                                                                 Engine::SpritePtr sprite,
                                                                 Engine::Color bgColor, Parameters parameters)
{
    auto& subject = Engine::UI::RectTransform::Create(gameObject(), "subject");
    subject.SetSizeDelta({subjectSize, subjectSize});
    subject.transform().SetLocalScale(Engine::Vector3::one());
    auto& image = subject.gameObject().AddComponent<Engine::UI::Image>();
    image.SetSprite(std::move(sprite));
    // A square icon fills all 275 x 275; a sprite twice as wide as high is drawn 275 x 137.5.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(true);
    return SetupUnlock(type, title, description, subject.gameObject(), bgColor, std::move(parameters));
}

PlayableDirectorController* AbstractFancyUnlockView::SetupUnlock(const std::string& type,
                                                                 const std::string& title,
                                                                 const std::string& description,
                                                                 Engine::GameObject& subject,
                                                                 Engine::Color bgColor, Parameters parameters)
{
    // The view takes the subject over: InternalHide destroys whatever is under subjectParent, so a
    // caller must not use it after the hide.
    if (subjectParent)
        subject.transform().SetParent(&subjectParent->transform(), false);
    Engine::UI::RectTransform::Of(subject).SetAnchoredPosition(Engine::Vector2::zero());
    return SetupUnlock(type, title, description, bgColor, std::move(parameters));
}

PlayableDirectorController* AbstractFancyUnlockView::SetupUnlock(const std::string& type,
                                                                 const std::string& title,
                                                                 const std::string& description,
                                                                 Engine::Color bgColor, Parameters parameters)
{
    // Set first, because ActiveDirector looks it up. An unknown type still gets its texts and
    // colour, but the result is null, as it is for a director without a controller.
    unlockType = type;
    if (ActiveDirector() == nullptr)
        Engine::Debug::LogError("No celebration timeline for \"" + type + "\"");
    SetText(title, description);
    if (imgBackground)
        imgBackground->SetColor(bgColor);
    PlayableDirectorController* controller = ControllerOf(ActiveDirector());
    if (controller != nullptr)
        controller->SetParams(std::move(parameters));
    HideAllTimelines();
    return controller;
}

void AbstractFancyUnlockView::SetText(const std::string& title, const std::string& description)
{
    if (txtTitle)
        txtTitle->SetText(title);
    // Without a description its panel disappears; Reinitialize brings the colour back.
    if (description.empty())
        if (Engine::UI::Image* background = BackgroundOf(pnlDescription))
            background->SetColor(background->color().WithAlpha(0.0f));
    if (txtDescription)
        txtDescription->SetText(description);
}

void AbstractFancyUnlockView::Show()
{
    PreShow();
    AbstractQueuedView::Show();
    if (Engine::PlayableDirector* director = ActiveDirector())
    {
        if (PlayableDirectorController* controller = ControllerOf(director))
            controller->PrepareToPlay(*director, *this);
        // Shows the timeline's first frame and holds it there until PlayActiveDirector.
        director->gameObject().SetActive(true);
        director->SetTime(0.0);
        director->Evaluate();
        director->Pause();
    }
    PostShow();
    showAction_.Invoke();
}

void AbstractFancyUnlockView::PlayActiveDirector()
{
    Engine::PlayableDirector* director = ActiveDirector();
    if (director == nullptr)
        return;
    director->SetTime(0.0);
    director->Evaluate();
    director->gameObject().SetActive(true);
    director->Play();
    // Connected after Play and before active_ is set, so CheckEnd ignores a signal raised while
    // the timeline is being started.
    paused_ = director->paused().Add([this](Engine::PlayableDirector&) { CheckEnd(); });
    stopped_ = director->stopped().Add([this](Engine::PlayableDirector&) { CheckEnd(); });
    active_ = true;
}

void AbstractFancyUnlockView::TapToClose()
{
    isClosing_ = true;
    if (!rootCanvasGroup || !services_)
    {
        InternalHide();
        return;
    }
    Tweens::Tween fade = services_->tweens.Fade(*rootCanvasGroup, 0.0f, fadeSeconds);
    fade.OnComplete([this] { InternalHide(); });
    services_->animationManager.AddAnimation(this, fade);
}

void AbstractFancyUnlockView::Hide()
{
    InternalHide();
    HideAllTimelines();
}

void AbstractFancyUnlockView::Reinitialize()
{
    active_ = false;
    // Only the hide and tap listeners are dropped; those of showAction_ and animEnded_ stay.
    hideAction_.Clear();
    tapAction_.Clear();
    if (Engine::UI::Image* background = BackgroundOf(pnlDescription))
        background->SetColor(descBackgroundColor);
    HideAllTimelines();
    if (rootCanvasGroup)
        rootCanvasGroup->SetAlpha(1.0f);
    isClosing_ = false;
    SetPriority(1);
}

Engine::PlayableDirector* AbstractFancyUnlockView::ActiveDirector() const
{
    const auto found = directors.find(unlockType);
    return found != directors.end() ? found->second.Get() : nullptr;
}

PlayableDirectorController*
AbstractFancyUnlockView::ControllerOf(const Engine::PlayableDirector* director) const
{
    return director != nullptr ? director->GetComponent<PlayableDirectorController>() : nullptr;
}

void AbstractFancyUnlockView::HideAllTimelines()
{
    for (const auto& [type, director] : directors)
    {
        if (!director)
            continue;
        // Rewound before Stop, so if the stopped signal reaches CheckEnd, time is 0 and short of
        // the duration, and no end is reported.
        director->SetTime(0.0);
        director->Evaluate();
        director->gameObject().SetActive(false);
        director->Stop();
    }
}

void AbstractFancyUnlockView::InternalHide()
{
    // Leaves the queue first, so the view below is already shown when hideAction_ fires.
    AbstractQueuedView::Hide();
    if (subjectParent)
    {
        const Engine::Transform& parent = subjectParent->transform();
        // Destroy only marks the children for now, so the count and the indices hold through the
        // loop.
        for (int i = 0; i < parent.childCount(); ++i)
            runtime().Destroy(parent.GetChild(i).gameObject());
    }
    if (PlayableDirectorController* controller = ControllerOf(ActiveDirector()))
        controller->Hide();
    hideAction_.Invoke();
}

void AbstractFancyUnlockView::CheckEnd()
{
    const Engine::PlayableDirector* director = ActiveDirector();
    // With a duration of 3, a pause at 1.2 returns here and a stop at 3 goes on. active_ is
    // cleared before the callbacks, so a second signal for the same run reports nothing.
    if (!active_ || director == nullptr || director->time() < director->duration())
        return;
    active_ = false;
    animEnded_.Invoke();
}

void AbstractFancyUnlockView::OnFingerUp(const Engine::Finger& finger)
{
    // Alpha stays exactly 1 until the fade lowers it, so taps stop counting once closing begins to
    // show; without a canvas group none are reported.
    if (gameObject().activeInHierarchy() && rootCanvasGroup && rootCanvasGroup->alpha() == 1.0f)
        tapAction_.Invoke(finger.screenPosition);
}

} // namespace Kestrix::Views
