#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "progression/accessories/AccessoryBrowserItemView.h"

#include <optional>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Transform;
namespace UI
{
class Toggle;
}
} // namespace Engine

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Zoravel::Accessories
{
class AccessoryInventory;
}

namespace Zoravel::Data
{
class GameData;
class IAnimalSet;
} // namespace Zoravel::Data

namespace Zoravel::Requirements
{
class RequirementProcessor;
}

namespace Zoravel::Views
{

class AnimalBrowserView;

// The journal's list of the accessories the animal in view can wear: costumes first, then what
// can be worn or bought before what is locked, each with its free and owned count. Tapping one
// previews it on the animal; tapping it again takes the preview off.
class AccessoryBrowserView final : public Engine::Behaviour, public Di::Injectable<AccessoryBrowserView>
{
public:
    static constexpr Engine::Color CountNone{145.0f / 255.0f, 145.0f / 255.0f, 145.0f / 255.0f, 1.0f};
    static constexpr Engine::Color CountAllWorn{239.0f / 255.0f, 105.0f / 255.0f, 29.0f / 255.0f, 1.0f};
    static constexpr Engine::Color CountFree{44.0f / 255.0f, 215.0f / 255.0f, 98.0f / 255.0f, 1.0f};

    struct Services
    {
        Kestrix::SaveData::ISaveManager& saveManager;
        const Data::GameData& gameData;
        AccessoryBrowserItemView::Pool& cells;
        Accessories::AccessoryInventory& inventory;
        std::vector<Requirements::RequirementProcessor*> processors;
        Di::SignalBus& signals;
        Data::IAnimalSet& animals;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::SaveData::ISaveManager&, const Data::GameData&, AccessoryBrowserItemView::Pool&,
                 Accessories::AccessoryInventory&, std::vector<Requirements::RequirementProcessor*>, Di::SignalBus&,
                 Data::IAnimalSet&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Toggle> AccessoryToggle; // lists the accessories that are no skins
    Engine::Ref<Engine::UI::Toggle> CostumeToggle;   // lists the skins
    Engine::Ref<Engine::Transform> ScrollviewContent;
    Engine::Ref<AnimalBrowserView> AnimalBrowser;
    Engine::Color SelectedColor{1.0f, 0.85f, 0.35f, 1.0f};
    Engine::Color DefaultColor = Engine::Color::white();

    void Refresh();
    void RefreshVisibility();
    void PreviewClick(const Data::AccessoryData& data);
    void HightlightAccessory(const Data::AccessoryData* data);

    const Data::AccessoryData* SelectedAccessory() const { return selected_; }
    const std::vector<AccessoryBrowserItemView*>& items() const { return items_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool Listed(const Data::AccessoryData& data, int animalIndex) const;

    std::optional<Services> services_;
    std::vector<AccessoryBrowserItemView*> items_;
    // Reused by every refresh, so that a refresh after the first allocates no list.
    std::vector<const Data::AccessoryData*> listed_;
    const Data::AccessoryData* selected_ = nullptr;
    Engine::ScopedConnection update_;
    Engine::ScopedConnection accessoryToggle_;
    Engine::ScopedConnection costumeToggle_;
};

} // namespace Zoravel::Views
