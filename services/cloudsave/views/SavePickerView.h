#pragma once

#include "core/cloudsave/CloudSaveBundle.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "services/cloudsave/views/SaveItemView.h"

#include <optional>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Engine::UI
{
class Button;
}

namespace Kestrix::CloudSave::Views
{

// The save picker of a scene: when saves of more than one device are in the cloud, it lists
// every bundle as a row and sends the one the player chose as the restore signal. Continue works
// only once a row is chosen; after it the picker closes, and a restore restarts the game.
class SavePickerView final : public Kestrix::Views::AbstractQueuedView, public Di::Injectable<SavePickerView>
{
public:
    // Parts of the scene.
    Engine::Ref<Engine::GameObject> saveList;
    Engine::Ref<Engine::UI::Button> continueButton;

    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        SaveItemView::Factory& items;
        Di::SignalBus& signals;
    };
    using InjectConstruct = Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&,
                                     Kestrix::Views::IViewDisplayManager&, SaveItemView::Factory&, Di::SignalBus&>;
    void Construct(Services services);

    // A row per bundle, the incompatible ones included, then the picker through the display
    // queue; nothing when no bundle can be restored.
    void ShowSaves(const CloudSaveBundles& bundles);
    void SelectSave(Engine::Guid id, SaveItemView& row);
    // The continue button: sends the choice, logs a refusal, closes.
    void RestoreSaveData();
    // Marks the first compatible bundle's row and takes its id, leaving continue as it is.
    void SelectCompatibleSave(const CloudSaveBundles& bundles);

    Engine::Guid selectedSaveGame() const { return selectedSaveGame_; }
    const std::vector<Engine::Ref<SaveItemView>>& items() const { return items_; }

protected:
    void Start() override;

private:
    std::optional<Services> services_;
    Engine::Guid selectedSaveGame_;
    std::vector<Engine::Ref<SaveItemView>> items_;
    std::vector<Engine::ScopedConnection> rowSelections_;
    Engine::ScopedConnection continue_;
};

} // namespace Kestrix::CloudSave::Views
