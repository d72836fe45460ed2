#pragma once

#include "core/cloudsave/CloudSaveBundle.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <optional>

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Zoravel::Data
{
class WorldSet;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::CloudSave::Views
{

// One bundle's row in the save picker, made from "Prefabs/pnlSaveItem": the level, hearts,
// date, device and world icon of the save. A bundle of a newer app shows that the game needs an
// update, greyed, and cannot be chosen.
class SaveItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlSaveItem";

    struct Factory final : Di::Factory<SaveItemView, std::shared_ptr<const CloudSaveBundle>>
    {
    };

    // Parts of the template.
    Engine::Ref<Engine::UI::Button> mainButton;
    Engine::Ref<Engine::UI::Image> buttonImage;
    Engine::Ref<Engine::UI::Image> icon;
    Engine::Ref<Engine::UI::Text> xpLevelLabel;
    Engine::Ref<Engine::UI::Text> heartBalanceLabel;
    Engine::Ref<Engine::UI::Text> dateLabel;
    Engine::Ref<Engine::UI::Text> deviceLabel;
    // The selected and the unselected row.
    Engine::SpritePtr activeButton;
    Engine::SpritePtr inactiveButton;

    // Fills the row from its bundle.
    struct Services
    {
        SaveData::ISaveManager& saveManager;
        const Zoravel::Data::WorldSet& worlds;
        const Localization::ILocalizedTextProvider& texts;
        Analytics::IAnalyticsProvider& analytics;
    };
    using InjectConstruct = Di::Deps<SaveData::ISaveManager&, const Zoravel::Data::WorldSet&,
                                     const Localization::ILocalizedTextProvider&, Analytics::IAnalyticsProvider&>;
    void Construct(Services services, std::shared_ptr<const CloudSaveBundle> bundle);

    void SetSelected(bool selected);
    // The bundle's id and the row, when the player taps a row that can be chosen.
    Engine::Sink<Engine::Guid, SaveItemView&> OnSaveSelected() { return onSaveSelected_; }

    const CloudSaveBundle& data() const { return *data_; }
    bool isCompatible() const { return compatible_; }

protected:
    // Styles a row that cannot be chosen and binds the tap.
    void Start() override;

private:
    std::shared_ptr<const CloudSaveBundle> data_;
    std::optional<Services> services_;
    bool compatible_ = true;
    Engine::Event<Engine::Guid, SaveItemView&> onSaveSelected_;
    Engine::ScopedConnection tap_;
};

} // namespace Kestrix::CloudSave::Views
