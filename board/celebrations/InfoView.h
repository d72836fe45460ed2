#pragma once

#include "board/hud/IInfoView.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI

namespace Zoravel::Views
{

// The information popup: a title, a body and a close button that hides it.
class InfoView final : public Kestrix::Views::AbstractQueuedView,
                       public IInfoView,
                       public Di::Injectable<InfoView>
{
public:
    using Interfaces = Di::Implements<IInfoView>;

    static constexpr const char* TemplatePath = "Prefabs/pnlMergePointInfo";
    static constexpr const char* Group = "CameraCanvas";

    static void BuildTemplate(Engine::GameObject& root);

    // Parts of the template.
    Engine::Ref<Engine::UI::Text> titleText;
    Engine::Ref<Engine::UI::Text> bodyText;
    Engine::Ref<Engine::UI::Button> closeButton;

    void SetText(const std::string& title, const std::string& body) override;
    void Show() override;

protected:
    void Awake() override;

private:
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::Views
