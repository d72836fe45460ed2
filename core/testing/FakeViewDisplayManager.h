/*
 * Keeps the displayed views as a vector whose last element is the top view, and hands out popups
 * that store their text, icon and timing instead of drawing them. Show and Hide both go through
 * Remove, so a view is listed at most once when they are used. The manager owns the popups it
 * creates but not the views, so a view must stay alive while it is listed.
 */
#pragma once

#include "core/views/IAbstractView.h"
#include "core/views/IViewDisplayManager.h"
#include "core/views/dialogs/IPopupDialogView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kestrix::Testing
{

// A message popup that keeps what it was asked to show.
class RecordingPopupDialogView final : public Views::IPopupDialogView
{
public:
    // The shorter overloads fill in defaults and call the next longer one, so the longest is the
    // one place that records a display. Display("Hi", true) ends there with a null sprite, leaving
    // message "Hi", no icon and shownAtOnce true.
    void Display(const std::string& text, bool immediately) override { Display(text, nullptr, immediately); }
    void Display(const std::string& text, Engine::SpritePtr sprite, bool immediately) override
    {
        Display(text, std::move(sprite), Views::PopupOptions::None, immediately);
    }
    void Display(const std::string& text, Engine::SpritePtr sprite, Views::PopupOptions, bool immediately) override
    {
        Display(text, std::move(sprite), Views::PopupOptions::None, nullptr, immediately);
    }
    // The options and the callback are not kept, so a test can neither check them nor run the
    // callback.
    void Display(const std::string& text, Engine::SpritePtr sprite, Views::PopupOptions, std::function<void()>,
                 bool immediately) override
    {
        message = text;
        icon = std::move(sprite);
        shownAtOnce = immediately;
    }
    bool CloseButtonEnabled() const override { return false; }
    void SetCloseButtonEnabled(bool) override {}
    void SetMessage(const std::string& text) override { message = text; }
    void SetIconSprite(Engine::SpritePtr sprite) override { icon = std::move(sprite); }
    void CenterInScreen() override {}
    const Views::PopupDialogIconsOptions& IconOptions() const override { return icons; }

    std::string message;
    Engine::SpritePtr icon;
    bool shownAtOnce = false;
    Views::PopupDialogIconsOptions icons;
};

// The display queue as a list: Show activates a view and puts it on top, Hide and Close take it
// off and deactivate it. Popups are recorded, newest last.
class FakeViewDisplayManager final : public Views::IViewDisplayManager
{
public:
    void Show(Views::IAbstractView& view) override
    {
        // Taking the view out first moves a view that is already shown to the top: showing A, B
        // and A again leaves B, A.
        Remove(view);
        shown.push_back(&view);
        view.SetActive(true);
    }
    void Hide(Views::IAbstractView& view) override
    {
        // Removing a view that is not listed changes nothing, so hiding one that was never shown
        // just deactivates it.
        Remove(view);
        view.SetActive(false);
    }
    void Close(Views::IAbstractView& view) override { Hide(view); }
    // Changes the list alone; the view keeps its active state, which Hide clears.
    void Remove(Views::IAbstractView& view) override
    {
        shown.erase(std::remove(shown.begin(), shown.end(), &view), shown.end());
    }
    Views::IPopupDialogView& NewPopupView() override
    {
        // Each popup has its own heap allocation, so references handed out earlier stay valid when
        // the vector grows.
        popups.push_back(std::make_unique<RecordingPopupDialogView>());
        return *popups.back();
    }
    Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts here"); }
    bool NothingDisplayed() const override { return shown.empty(); }
    std::string ActiveViewName() const override { return shown.empty() ? std::string() : shown.back()->ViewName(); }
    bool IsShown(const Views::IAbstractView& view) const
    {
        return std::find(shown.begin(), shown.end(), &view) != shown.end();
    }

    std::vector<Views::IAbstractView*> shown;
    std::vector<std::unique_ptr<RecordingPopupDialogView>> popups;
};

} // namespace Kestrix::Testing
