/*
 * Carries SDL events from window coordinates to game screen points and on to EventSystem and
 * Runtime. SetView supplies the letterbox and scale that every position conversion reads, so it
 * has to follow each change of window size. Handle keeps a Held record per pressed pointer in
 * mouse_ and fingers_; moves and releases count only while such a record exists. ReleaseAll
 * empties both when the window loses focus or goes out of sight.
 */
#include "platform/window/WindowInput.h"

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>
#include <algorithm>

namespace Engine
{

WindowInput::WindowInput(Runtime& runtime, EventSystem& events) : runtime_(runtime), events_(events) {}

void WindowInput::SetView(const Letterbox& letterbox, Vector2 windowPoints)
{
    letterbox_ = letterbox;
    // At least one point per side, because the next step divides by these.
    windowPoints_ = {std::max(1.0f, windowPoints.x), std::max(1.0f, windowPoints.y)};
    // A 600 pixel output in a 300 point window gives 2 pixels per point.
    pixelsPerPoint_ = {static_cast<float>(letterbox.outputWidth()) / windowPoints_.x,
                       static_cast<float>(letterbox.outputHeight()) / windowPoints_.y};
}

std::optional<Vector2> WindowInput::ScreenPointAt(Vector2 windowPoint) const
{
    // SDL gives points while the letterbox works in drawable pixels, so the scale comes first:
    // point 150 at 2 pixels per point is pixel 300.
    const Vector2 pixel{windowPoint.x * pixelsPerPoint_.x, windowPoint.y * pixelsPerPoint_.y};
    if (!letterbox_.Contains(pixel))
        return std::nullopt;
    return letterbox_.ToScreen(pixel);
}

Vector2 WindowInput::WindowPointOf(Vector2 screen) const
{
    const Vector2 pixel = letterbox_.ToOutput(screen);
    return {pixel.x / pixelsPerPoint_.x, pixel.y / pixelsPerPoint_.y};
}

// Returns the lowest id that no held pointer has, so ids are reused: with 0, 1 and 2 held,
// releasing 1 makes 1 the next one given. The loop ends because only finitely many ids are held.
int WindowInput::FreePointerId() const
{
    // The mouse is pointer 0, like a phone's first finger; more fingers take the next free ids.
    for (int id = 0;; ++id)
    {
        bool used = mouse_ && mouse_->pointerId == id;
        for (const auto& [finger, held] : fingers_)
            used = used || held.pointerId == id;
        if (!used)
            return id;
    }
}

bool WindowInput::Handle(const SDL_Event& event)
{
    // For pointers already held: unlike ScreenPointAt it clamps instead of refusing, so a drag out
    // of the game's area still gives a point.
    const auto screenOf = [this](Vector2 windowPoint)
    {
        const Vector2 pixel{windowPoint.x * pixelsPerPoint_.x, windowPoint.y * pixelsPerPoint_.y};
        return letterbox_.ClampToScreen(letterbox_.ToScreen(pixel));
    };
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    {
        // Touches arrive as fingers; their copies as mouse events are left out.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouse_)
            return false;
        const Vector2 point{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        const auto screen = ScreenPointAt(point);
        if (!screen)
            return false;
        // The id is chosen while mouse_ is still empty, so only held fingers can occupy one.
        mouse_ = Held{FreePointerId(), *screen};
        events_.PointerDown(mouse_->pointerId, *screen);
        return true;
    }
    case SDL_MOUSEMOTION:
    {
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_)
            return false;
        mouse_->last = screenOf({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        events_.PointerMove(mouse_->pointerId, mouse_->last);
        return true;
    }
    case SDL_MOUSEBUTTONUP:
    {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouse_)
            return false;
        const Vector2 screen =
            screenOf({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        events_.PointerUp(mouse_->pointerId, screen);
        // Forgotten only after PointerUp, which still reads the id from it.
        mouse_.reset();
        return true;
    }
    case SDL_FINGERDOWN:
    {
        // A second press of a finger already held is dropped, so one finger never owns two pointer
        // ids.
        if (fingers_.contains(event.tfinger.fingerId))
            return false;
        // SDL gives finger positions as shares of the window from 0 to 1, so they are first turned
        // into points: 0.25 of 300 is 75.
        const auto screen =
            ScreenPointAt({event.tfinger.x * windowPoints_.x, event.tfinger.y * windowPoints_.y});
        if (!screen)
            return false;
        const Held held{FreePointerId(), *screen};
        fingers_.emplace(event.tfinger.fingerId, held);
        events_.PointerDown(held.pointerId, *screen);
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // A finger whose press was refused, or that ReleaseAll has let go, has no record, and its
        // later events end here.
        const auto found = fingers_.find(event.tfinger.fingerId);
        if (found == fingers_.end())
            return false;
        const Vector2 screen =
            screenOf({event.tfinger.x * windowPoints_.x, event.tfinger.y * windowPoints_.y});
        if (event.type == SDL_FINGERMOTION)
        {
            found->second.last = screen;
            events_.PointerMove(found->second.pointerId, screen);
        }
        else
        {
            events_.PointerUp(found->second.pointerId, screen);
            fingers_.erase(found);
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The button or finger may come up while another window has the input, so nothing is
            // left held.
            ReleaseAll();
            runtime_.SetFocused(false);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            runtime_.SetFocused(true);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            ReleaseAll();
            runtime_.SetPaused(true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            runtime_.SetPaused(false);
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            runtime_.application().Quit();
            return true;
        default:
            return false;
        }
    case SDL_QUIT:
        runtime_.application().Quit();
        return true;
    case SDL_APP_LOWMEMORY:
        runtime_.RaiseLowMemory();
        return true;
    case SDL_KEYDOWN:
        // A key kept down sends repeats; only its first press counts.
        if (event.key.keysym.sym != SDLK_F12 || event.key.repeat != 0)
            return false;
        events_.DeveloperKey();
        return true;
    default:
        return false;
    }
}

void WindowInput::ReleaseAll()
{
    // Uses the stored positions, as no event supplies one here. With the records gone, a late SDL
    // release for the same pointer finds nothing and is not sent twice.
    if (mouse_)
        events_.PointerUp(mouse_->pointerId, mouse_->last);
    mouse_.reset();
    for (const auto& [finger, held] : fingers_)
        events_.PointerUp(held.pointerId, held.last);
    fingers_.clear();
}

} // namespace Engine
