#pragma once

#include "core/cloudsave/CloudSaveBundle.h"
#include "platform/async/Observable.h"
#include "platform/async/Task.h"
#include "services/cloudsave/CloudFileResponse.h"

#include <memory>
#include <string>

namespace Kestrix::CloudSave
{

// The narrow way to a platform's saved-games service: sign-in, one named binary file per
// device, listing, reading and deleting. The observables are hot and single-shot: subscribe in
// the same step as the call.
class ICloudFiles
{
public:
    virtual ~ICloudFiles() = default;

    // Signed in and ready.
    virtual bool IsInited() const = 0;
    // Prepares and signs in; answers whether it worked.
    virtual Async::Observable<bool> InitAsync() = 0;
    virtual Async::Observable<bool> AuthenticateAsync() = 0;
    // Creates or overwrites the file.
    virtual Async::Observable<CloudFileResponse> SaveFile(const std::string& saveName,
                                                          CloudSaveBundle::Bytes data) = 0;
    virtual Async::Observable<bool> DeleteFile(const std::string& fileId) = 0;
    // Every file of the last listing but the excluded one; then the cached bundles go. Runs to its
    // end even when the back end goes first.
    virtual Async::Task<bool> DeleteAllFiles(std::string excluded) = 0;
    // Lists, reads and parses every file; the answer is CachedFiles.
    virtual Async::Task<std::shared_ptr<CloudSaveBundles>> GetAllFiles() = 0;
    // The bundles of the last fetch.
    virtual std::shared_ptr<CloudSaveBundles> CachedFiles() const = 0;
    // The platform reports the player signed in.
    virtual bool IsAuthenticated() const = 0;
};

} // namespace Kestrix::CloudSave
