#pragma once

#include "platform/runtime/Guid.h"

namespace Kestrix::CloudSave
{

// The cloud-save service of a scene, as world loading, the starting-world screen, the settings
// screen and the debug items reach it. Listing, uploading and restoring bundles come with the
// cloud-save feature.
class ICloudSave
{
public:
    virtual ~ICloudSave() = default;

    // Signs the player in to the saved-games service.
    virtual void Authenticate() = 0;
    // Deletes every cloud bundle but the excluded one; the empty GUID deletes everything.
    virtual void DeleteAllSaves(Engine::Guid excluded) = 0;
    // One run of the automatic save; callers do not wait for it.
    virtual void AutoSaveAsync() = 0;
    // Starts the service when the player has cloud save switched on; callers rely on no result.
    virtual void InitService() = 0;
};

} // namespace Kestrix::CloudSave
