/*
 * Keeps the views waiting to be displayed in one sorted list and lets the last of them through.
 * Show adds a view, deactivates the list, sorts it and calls the top's own Show; Hide and Close on
 * the top go through DisplayNext, which pops it and shows the one below. Views can call back in
 * while they are shown or hidden, so the list may change in the middle of these methods.
 */
#include "core/views/ViewDisplayManager.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/settings/IServerSettings.h"
#include "core/views/IAbstractView.h"
#include "core/views/ISharedOverlayView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

#include <algorithm>

namespace Kestrix::Views
{

namespace
{

// New dialogs go under the scene's camera canvas, so they draw above the board.
void PlaceUnderCameraCanvas(Engine::Component& dialog)
{
    // Without that canvas the dialog stays where its factory put it, and the warning is the sole
    // sign.
    if (Engine::GameObject* canvas = dialog.runtime().scenes().Find("CameraCanvas"))
        dialog.transform().SetParent(&canvas->transform(), false);
    else
        Engine::Debug::LogWarning("No CameraCanvas for " + dialog.name());
}

} // namespace

ViewDisplayManager::ViewDisplayManager(ISharedOverlayView& overlayView,
                                       Analytics::IAnalyticsProvider& analytics,
                                       Util::IServerSettings& serverSettings,
                                       PopupDialogView::Factory& popupFactory,
                                       UserPromptDialogView::Factory& userPromptFactory)
    : popupFactory_(popupFactory), userPromptFactory_(userPromptFactory), overlayView_(overlayView),
      analytics_(analytics), serverSettings_(serverSettings)
{
}

void ViewDisplayManager::Show(IAbstractView& view)
{
    if (std::find(viewList_.begin(), viewList_.end(), &view) != viewList_.end())
        return;
    viewList_.emplace_back(view);
    // Runs before the sort because it also erases entries whose view was destroyed, and the
    // comparison below dereferences its entries.
    DeactivateAll();
    std::stable_sort(viewList_.begin(), viewList_.end(),
                     [](const Engine::Ref<IAbstractView>& a, const Engine::Ref<IAbstractView>& b)
                     { return a->Priority() < b->Priority(); });
    // The top's own Show comes back here and finds itself listed.
    const Engine::Ref<IAbstractView> top = viewList_.back();
    top->Show();
    overlayView_.HideBanner();
    overlayView_.HidePromo();
    overlayView_.SetActive(true);
    if (!top)
        return;
    ReportScreen(top->ViewName());
    if (top->SupportsPromo())
        overlayView_.ShowPromo();
    else if (top->SupportsBanner())
        overlayView_.ShowBanner();
    else
        overlayView_.HidePromo();
}

void ViewDisplayManager::Hide(IAbstractView& view)
{
    // A view under the top is only deactivated and stays listed, so it comes back once those above
    // it leave; Close takes it off the list instead.
    view.SetActive(false);
    if (IsTop(view))
        DisplayNext();
}

void ViewDisplayManager::Close(IAbstractView& view)
{
    if (IsTop(view))
        Hide(view);
    else
        Remove(view);
}

void ViewDisplayManager::Remove(IAbstractView& view)
{
    const auto found = std::find(viewList_.begin(), viewList_.end(), &view);
    if (found != viewList_.end())
        viewList_.erase(found);
}

IPopupDialogView& ViewDisplayManager::NewPopupView()
{
    PopupDialogView& popup = popupFactory_.Create();
    popup.SetDestroyOnClose(true);
    PlaceUnderCameraCanvas(popup);
    popup.CenterInScreen();
    return popup;
}

IUserPromptDialogView& ViewDisplayManager::NewUserPromptView()
{
    UserPromptDialogView& prompt = userPromptFactory_.Create();
    prompt.SetDestroyOnClose(true);
    PlaceUnderCameraCanvas(prompt);
    prompt.CenterInScreen();
    // Unlike a popup, which the caller has to show, the prompt enters the queue before it is
    // returned.
    prompt.Show();
    return prompt;
}

std::string ViewDisplayManager::ActiveViewName() const
{
    // An empty name can also mean a top view that was destroyed, so NothingDisplayed is the test
    // for an empty queue.
    if (viewList_.empty() || !viewList_.back())
        return {};
    return viewList_.back()->ViewName();
}

bool ViewDisplayManager::IsTop(const IAbstractView& view) const
{
    return !viewList_.empty() && viewList_.back() == &view;
}

void ViewDisplayManager::DeactivateAll()
{
    // A handler may hide or show views while we walk, so the walk reads the list afresh.
    for (std::size_t i = 0; i < viewList_.size();)
    {
        const Engine::Ref<IAbstractView> view = viewList_[i];
        if (!view)
        {
            Engine::Debug::LogError("Null view in ViewDisplayManager");
            // The next entry slides into index i, so i stays as it is.
            viewList_.erase(viewList_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        view->SetActive(false);
        ++i;
    }
}

void ViewDisplayManager::DisplayNext()
{
    if (!viewList_.empty())
        viewList_.pop_back();
    DeactivateAll();
    if (!viewList_.empty())
    {
        const Engine::Ref<IAbstractView> next = viewList_.back();
        // This entry is still listed, so the Show it sends back here returns at once and the
        // overlay's panels stay as they were.
        next->Show();
        if (next)
            ReportScreen(next->ViewName());
        return;
    }
    overlayView_.SetActive(false);
    ReportScreen("Tarnwick");
}

void ViewDisplayManager::ReportScreen(std::string_view name)
{
    // Read at every report, so a remote change counts from the next screen on; names skipped
    // meanwhile are not sent later.
    if (serverSettings_.EnableFirebaseScreenNameEvents())
        analytics_.SetCurrentScreen(std::string(name));
}

} // namespace Kestrix::Views
