/*
 * Declares a queued dialog that puts one question to the player. SetParams supplies the texts, the
 * icon and the yes action, Awake connects the buttons, and Agree runs the action when yes is
 * tapped.
 */
#pragma once

#include "core/views/AbstractQueuedView.h"
#include "core/views/dialogs/IUserPromptDialogView.h"
#include "platform/di/Factory.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Views
{

// The user-prompt dialog of the template "Prefabs/pnlUserPrompt".
class UserPromptDialogView final : public AbstractQueuedView,
                                   public IUserPromptDialogView,
                                   public Di::Injectable<UserPromptDialogView>
{
public:
    class Factory : public Di::Factory<UserPromptDialogView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/pnlUserPrompt";

    // Parts of the template.
    Engine::Ref<Engine::UI::Text> Title;
    Engine::Ref<Engine::UI::Text> Body;
    // The image that shows the icon given to SetParams, not a sprite itself.
    Engine::Ref<Engine::UI::Image> Sprite;
    Engine::Ref<Engine::UI::Button> YesButton;
    Engine::Ref<Engine::UI::Button> NoButton;

    void SetParams(const std::string& title, const std::string& body, Engine::SpritePtr icon,
                   std::function<void()> okCallback) override;
    void CenterInScreen() override;
    // The yes button: the yes action, then Close.
    void Agree();

protected:
    // Connects whichever of the two buttons the template sets.
    void Awake() override;

private:
    // Replaced by each SetParams call; when it is empty, yes only closes the dialog.
    std::function<void()> okCallback_;
    // Hold the button handlers, which capture this dialog.
    Engine::ScopedConnection yes_;
    Engine::ScopedConnection no_;
};

} // namespace Kestrix::Views
