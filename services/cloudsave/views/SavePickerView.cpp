/*
 * Carries a save's id from a clicked row to the restore signal. ShowSaves refills items_ and
 * rowSelections_ together and resets the chosen id; a row's event then reaches SelectSave, which
 * stores the id that RestoreSaveData fires. Construct has to come before ShowSaves, which without
 * services_ returns before it touches the list.
 */
#include "services/cloudsave/views/SavePickerView.h"

#include "core/util/extensions/SceneUtil.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "services/cloudsave/CloudSaveSignals.h"
#include "services/cloudsave/LoggedId.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Kestrix::CloudSave::Views
{

void SavePickerView::Construct(Services services)
{
    AbstractQueuedView::Construct(services.view);
    services_.emplace(services);
}

void SavePickerView::Start()
{
    if (continueButton)
        continue_ = continueButton->onClick().Add([this] { RestoreSaveData(); });
}

void SavePickerView::ShowSaves(const CloudSaveBundles& bundles)
{
    Engine::Debug::Log("Show saves");
    if (!services_)
        return;
    // An empty list ends here too, since none_of is true for it. The earlier rows and the earlier
    // choice then stay as they were.
    if (std::none_of(bundles.begin(), bundles.end(), [](const auto& bundle) { return bundle->IsCompatible(); }))
    {
        Engine::Debug::LogWarning("No compatible save files found, skipping ShowSaves");
        return;
    }
    Util::SceneUtil::ClearChildren(*saveList);
    items_.clear();
    rowSelections_.clear();
    // A new list asks for a new choice.
    selectedSaveGame_ = Engine::Guid();
    if (continueButton)
        continueButton->SetInteractable(false);
    for (SaveItemView* row : Util::SceneUtil::PopulateList(saveList->transform(), bundles, services_->items))
    {
        items_.emplace_back(*row);
        rowSelections_.emplace_back(
            row->OnSaveSelected().Add([this](Engine::Guid id, SaveItemView& chosen) { SelectSave(id, chosen); }));
    }
    QueueForDisplay();
}

void SavePickerView::SelectSave(Engine::Guid id, SaveItemView& row)
{
    if (continueButton)
        continueButton->SetInteractable(true);
    Engine::Debug::Log(Engine::Format("Selected save {0}", LoggedId(id)));
    selectedSaveGame_ = id;
    // The chosen row can be in items_ as well, so the marks are cleared before its own is set.
    for (const auto& item : items_)
        if (item)
            item->SetSelected(false);
    row.SetSelected(true);
}

void SavePickerView::RestoreSaveData()
{
    Engine::Debug::Log(Engine::Format("Restore cloud save {0}", LoggedId(selectedSaveGame_)));
    try
    {
        // Thrown inside the try block, so a missing Construct ends in the same error log as a
        // failed restore.
        if (!services_)
            throw std::logic_error("The save picker has no signal bus");
        // The restore runs inside the fire.
        services_->signals.Fire(Signals::RestoreCloudSave{selectedSaveGame_});
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string("Error restoring cloud save: ") + e.what());
    }
    // Outside the try block, so the picker also closes after a logged failure.
    Close();
}

void SavePickerView::SelectCompatibleSave(const CloudSaveBundles& bundles)
{
    const auto compatible =
        std::find_if(bundles.begin(), bundles.end(), [](const auto& bundle) { return bundle->IsCompatible(); });
    if (compatible == bundles.end())
        return;
    // Matches by identifier against the rows ShowSaves built; with no match the selection stays
    // unchanged.
    for (const auto& item : items_)
        if (item && item->data().Identifier() == (*compatible)->Identifier())
        {
            item->SetSelected(true);
            selectedSaveGame_ = item->data().Identifier();
            return;
        }
}

} // namespace Kestrix::CloudSave::Views
