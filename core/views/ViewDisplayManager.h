#pragma once

#include "core/views/IViewDisplayManager.h"
#include "core/views/dialogs/PopupDialogView.h"
#include "core/views/dialogs/UserPromptDialogView.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"

#include <string_view>
#include <vector>

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Views
{

class IAbstractView;
class ISharedOverlayView;

// The display queue of a scene. The list is sorted by priority after each addition, keeping
// arrival order among equal priorities; only its last view is active, with the shared overlay
// active above it. The top view's name is reported to analytics as the current screen when the
// remote switch allows it.
class ViewDisplayManager final : public IViewDisplayManager
{
public:
    using Interfaces = Di::Implements<IViewDisplayManager>;
    using Inject = Di::Deps<ISharedOverlayView&, Analytics::IAnalyticsProvider&, Util::IServerSettings&,
                            PopupDialogView::Factory&, UserPromptDialogView::Factory&>;

    ViewDisplayManager(ISharedOverlayView& overlayView, Analytics::IAnalyticsProvider& analytics,
                       Util::IServerSettings& serverSettings, PopupDialogView::Factory& popupFactory,
                       UserPromptDialogView::Factory& userPromptFactory);

    void Show(IAbstractView& view) override;
    void Hide(IAbstractView& view) override;
    void Close(IAbstractView& view) override;
    void Remove(IAbstractView& view) override;
    IPopupDialogView& NewPopupView() override;
    IUserPromptDialogView& NewUserPromptView() override;
    bool NothingDisplayed() const override { return viewList_.empty(); }
    std::string ActiveViewName() const override;

private:
    bool IsTop(const IAbstractView& view) const;
    void DeactivateAll();
    void DisplayNext();
    void ReportScreen(std::string_view name);

    std::vector<Engine::Ref<IAbstractView>> viewList_;
    PopupDialogView::Factory& popupFactory_;
    UserPromptDialogView::Factory& userPromptFactory_;
    ISharedOverlayView& overlayView_;
    Analytics::IAnalyticsProvider& analytics_;
    Util::IServerSettings& serverSettings_;
};

} // namespace Kestrix::Views
