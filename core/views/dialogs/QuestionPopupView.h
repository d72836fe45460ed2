#pragma once

#include "core/data/GameData.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Factory.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Zoravel::Data
{
struct CostData;
}

namespace Kestrix::Views
{

// The yes-no question of the template "Prefabs/pnlQuestionPopup", with an optional price on the
// yes side (a price button in place of the yes button). Made per use: it destroys itself when it
// hides, and runs the chosen callback after it has left the display queue.
class QuestionPopupView final : public AbstractQueuedView, public Di::Injectable<QuestionPopupView>
{
public:
    class Factory : public Di::Factory<QuestionPopupView>
    {
    };
    static constexpr const char* TemplatePath = "Prefabs/pnlQuestionPopup";
    using Callback = std::function<void()>;

    struct Services
    {
        AbstractView::Services view;
        const Zoravel::Data::GameData& gameData;
        const Util::NumberFormatter& numberFormatter;
    };
    using InjectConstruct = Di::Deps<ISharedOverlayView&, AudioClips&, IViewDisplayManager&,
                                     const Zoravel::Data::GameData&, const Util::NumberFormatter&>;
    void Construct(Services services);

    // Parts of the template.
    Engine::Ref<Engine::UI::Text> Message;
    Engine::Ref<Engine::UI::Button> YesButton;
    Engine::Ref<Engine::UI::Button> NoButton;
    Engine::Ref<Engine::UI::Button> GemButton;
    Engine::Ref<Engine::UI::Text> GemText;
    Engine::Ref<Engine::UI::Image> Icon;
    Engine::Ref<Engine::UI::Image> CurrencyIcon;

    void Display(const std::string& message, Engine::SpritePtr icon, Callback yesCallback,
                 const std::optional<Zoravel::Data::CostData>& yesCost);
    void Display(const std::string& message, Engine::SpritePtr icon, Callback yesCallback,
                 Callback noCallback, const std::optional<Zoravel::Data::CostData>& yesCost);
    void Display(const std::string& message, const std::string& yesButtonText, Engine::SpritePtr icon,
                 Callback yesCallback, const std::string& noButtonText, Callback noCallback,
                 const std::optional<Zoravel::Data::CostData>& yesCost);

protected:
    // The buttons work from the frame after the popup is made.
    void Start() override;

private:
    void OnYes();
    void OnNo();

    std::optional<Services> services_;
    Callback yesCallback_;
    Callback noCallback_;
    Engine::ScopedConnection yes_;
    Engine::ScopedConnection gem_;
    Engine::ScopedConnection no_;
};

} // namespace Kestrix::Views
