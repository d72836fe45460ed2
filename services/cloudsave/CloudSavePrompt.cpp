/*
 * Turns the news of found cloud saves into an open picker, listening from Initialize until
 * Dispose. Each announcement must pass the tests on the number of bundles, the picker's state and
 * the tutorial; one that fails is dropped, not queued.
 */
#include "services/cloudsave/CloudSavePrompt.h"

#include "core/cloudsave/ICloudSave.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/Format.h"
#include "services/cloudsave/views/SavePickerView.h"

namespace Kestrix::CloudSave
{

CloudSavePrompt::CloudSavePrompt(ICloudSave& cloudSave, Views::SavePickerView& picker,
                                 SaveData::ISaveManager& saveManager, Engine::SceneManager& scenes)
    : cloudSave_(cloudSave), picker_(picker), saveManager_(saveManager), scenes_(scenes)
{
}

void CloudSavePrompt::Initialize()
{
    Engine::Debug::Log("CloudSavePrompt.Initialize");
    // The handler captures this, so the connection is kept in a member and must not outlive the
    // prompt.
    found_ = cloudSave_.OnCloudSaveFound().Add([this](const CloudSaveBundles& bundles) { OnCloudSaveFound(bundles); });
}

void CloudSavePrompt::Dispose()
{
    found_.Disconnect();
}

void CloudSavePrompt::OnCloudSaveFound(const CloudSaveBundles& bundles)
{
    // A single bundle leaves nothing to choose between, and refilling an open picker would replace
    // the rows under the player's finger.
    if (bundles.size() < 2 || picker_.gameObject().activeInHierarchy())
        return;
    // The next fetch, an interval later, asks again.
    if (scenes_.activeScene().buildIndex() != 0 && saveManager_.PlayerData().TutorialProgress < TutorialDone)
        return;
    Engine::Debug::Log(Engine::Format("Showing picker for {0} save bundles", bundles.size()));
    // The picker can still stay closed after this call, since it declines a list without a
    // compatible bundle.
    picker_.ShowSaves(bundles);
}

} // namespace Kestrix::CloudSave
