#pragma once

#include "core/views/IAbstractView.h"
#include "core/views/IViewDisplayManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrix::PromptTests
{

// A display queue that shows every view it is given at once and keeps them in order.
class FakeDisplay final : public Views::IViewDisplayManager
{
public:
    void Show(Views::IAbstractView& view) override
    {
        if (std::find(views.begin(), views.end(), &view) == views.end())
            views.push_back(&view);
        view.SetActive(true);
    }
    void Hide(Views::IAbstractView& view) override
    {
        view.SetActive(false);
        Remove(view);
    }
    void Close(Views::IAbstractView& view) override { Hide(view); }
    void Remove(Views::IAbstractView& view) override { std::erase(views, &view); }
    Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups here"); }
    Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts here"); }
    bool NothingDisplayed() const override { return views.empty(); }
    std::string ActiveViewName() const override { return views.empty() ? "" : views.back()->ViewName(); }

    std::vector<Views::IAbstractView*> views;
};

} // namespace Kestrix::PromptTests
