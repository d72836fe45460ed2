#pragma once

#include "core/views/dialogs/PopupOptions.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>

namespace Kestrix::Views
{

// The named icons a message popup offers its callers, set on its template.
struct PopupDialogIconsOptions
{
    Engine::SpritePtr DoubleHearts;
    Engine::SpritePtr House;
    Engine::SpritePtr Bundle;
    Engine::SpritePtr LevelUp;
    Engine::SpritePtr FreeBundle;
    Engine::SpritePtr TripleHearts;
};

// A message popup with an optional icon, shine effect and close button.
class IPopupDialogView
{
public:
    virtual ~IPopupDialogView() = default;

    // The shorter forms show no icon, the shine effect and the close button, and no close action.
    virtual void Display(const std::string& message, bool showImmediately) = 0;
    virtual void Display(const std::string& message, Engine::SpritePtr icon, bool showImmediately) = 0;
    virtual void Display(const std::string& message, Engine::SpritePtr icon, PopupOptions options,
                         bool showImmediately) = 0;
    // Shown at once (activated, with the tap sound) or queued; onClose runs when it hides.
    virtual void Display(const std::string& message, Engine::SpritePtr icon, PopupOptions options,
                         std::function<void()> onClose, bool showImmediately) = 0;
    virtual bool CloseButtonEnabled() const = 0;
    virtual void SetCloseButtonEnabled(bool enabled) = 0;
    virtual void SetMessage(const std::string& message) = 0;
    virtual void SetIconSprite(Engine::SpritePtr sprite) = 0;
    // Anchored at (0, -2 x its own height).
    virtual void CenterInScreen() = 0;
    virtual const PopupDialogIconsOptions& IconOptions() const = 0;
    // Closes it as its close button does; fakes that only record what is shown may leave it.
    virtual void Hide() {}
};

} // namespace Kestrix::Views
