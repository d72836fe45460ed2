#pragma once

#include "platform/render/Sprite.h"

#include <functional>
#include <string>

namespace Kestrix::Views
{

// The dialog of a user prompt (rating, notifications, social follows).
class IUserPromptDialogView
{
public:
    virtual ~IUserPromptDialogView() = default;

    // Sets the texts and the icon; the yes button runs okCallback and then closes the dialog,
    // the no button hides it.
    virtual void SetParams(const std::string& title, const std::string& body, Engine::SpritePtr icon,
                           std::function<void()> okCallback) = 0;
    // Anchored at (0, -0.5 x its own height).
    virtual void CenterInScreen() = 0;
};

} // namespace Kestrix::Views
