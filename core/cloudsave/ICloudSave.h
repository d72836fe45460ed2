#pragma once

#include "core/cloudsave/CloudSaveBundle.h"
#include "platform/async/Observable.h"
#include "platform/async/Task.h"
#include "platform/engine/Event.h"
#include "platform/runtime/Guid.h"

namespace Kestrix::CloudSave
{

// The cloud-save service of a scene, as world loading, the starting-world screen, the settings
// screen, the prompts and the debug items reach it. Everything but the start and the deletion
// does nothing while the remote switch is off.
class ICloudSave
{
public:
    virtual ~ICloudSave() = default;

    // Lists the cloud bundles and raises OnCloudSaveFound when there are any.
    virtual Async::Task<void> FetchSaveDataAsync() = 0;
    // Uploads this device's bundle; answers whether the upload succeeded.
    virtual Async::Observable<bool> SaveToCloud() = 0;
    // Signs the player in to the saved-games service.
    virtual void Authenticate() = 0;
    // Deletes every cloud bundle but the excluded one, whatever the switches say; the empty GUID
    // deletes everything. Not awaited.
    virtual void DeleteAllSaves(Engine::Guid excluded) = 0;
    // The bundles of each fetch that found any (the list is the back end's, emptied by the next
    // fetch).
    virtual Engine::Sink<const CloudSaveBundles&> OnCloudSaveFound() = 0;
    // Keeps this device's save (deleting the other bundles) or restores another bundle's files
    // and restarts the game. Throws when the bundle is unknown or refused; nothing changed then.
    virtual void RestoreData(Engine::Guid saveId) = 0;
    // One run of the automatic save; callers do not wait for it.
    virtual void AutoSaveAsync() = 0;
    // Starts the service when the player has cloud save switched on; callers rely on no result.
    virtual void InitService() = 0;
};

} // namespace Kestrix::CloudSave
