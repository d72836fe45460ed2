#pragma once

#include "core/views/AbstractQueuedView.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "platform/di/Factory.h"
#include "platform/di/Injectable.h"

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Views
{

// The message popup of the template "Prefabs/pnlPopupDialog" (and the one placed in a scene).
// The template's close button calls Hide, which runs the close action and, for a popup made
// per use, takes it out of the queue and destroys it.
class PopupDialogView final : public AbstractQueuedView,
                              public IPopupDialogView,
                              public Di::Injectable<PopupDialogView>
{
public:
    using IconsOptions = PopupDialogIconsOptions;
    class Factory : public Di::Factory<PopupDialogView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/pnlPopupDialog";

    // Parts of the template.
    Engine::Ref<Engine::UI::Text> Message;
    Engine::Ref<Engine::UI::Image> Icon;
    Engine::Ref<Engine::GameObject> ShineEffect;
    Engine::Ref<Engine::GameObject> CloseButton;
    IconsOptions iconOptions;

    void Display(const std::string& message, bool showImmediately) override;
    void Display(const std::string& message, Engine::SpritePtr icon, bool showImmediately) override;
    void Display(const std::string& message, Engine::SpritePtr icon, PopupOptions options,
                 bool showImmediately) override;
    void Display(const std::string& message, Engine::SpritePtr icon, PopupOptions options,
                 std::function<void()> onClose, bool showImmediately) override;
    void Hide() override;
    bool CloseButtonEnabled() const override;
    void SetCloseButtonEnabled(bool enabled) override;
    void SetMessage(const std::string& message) override;
    void SetIconSprite(Engine::SpritePtr sprite) override;
    void CenterInScreen() override;
    const IconsOptions& IconOptions() const override { return iconOptions; }

private:
    std::function<void()> onClose_;
};

} // namespace Kestrix::Views
