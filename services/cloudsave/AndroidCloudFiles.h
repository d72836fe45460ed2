#pragma once

#include "platform/di/Deps.h"
#include "platform/services/savedgames/IAndroidSavedGames.h"
#include "services/cloudsave/ICloudFiles.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Device;
}

namespace Services
{
class ICrashReporter;
}

namespace Kestrix::CloudSave
{

// The cloud files of the Android build, on the platform's saved-games client: one saved game per
// device, whose description carries the device's name to the other devices' pickers. Files are
// read strictly one after another; a listing or read that fails ends the fetch with an error and
// hands on nothing. No answer reaches it after it is gone; a delete-all it started runs on.
class AndroidCloudFiles final : public ICloudFiles
{
public:
    using Interfaces = Di::Implements<ICloudFiles>;
    using Inject = Di::Deps<Services::IAndroidSavedGames&, Engine::Device&, Services::ICrashReporter&>;

    AndroidCloudFiles(Services::IAndroidSavedGames& client, Engine::Device& device,
                      Services::ICrashReporter& crashReporter);
    ~AndroidCloudFiles() override;

    bool IsInited() const override { return isInited_; }
    // Signs in, as AuthenticateAsync.
    Async::Observable<bool> InitAsync() override;
    Async::Observable<bool> AuthenticateAsync() override;
    Async::Observable<CloudFileResponse> SaveFile(const std::string& saveName, CloudSaveBundle::Bytes data) override;
    Async::Observable<bool> DeleteFile(const std::string& fileId) override;
    Async::Task<bool> DeleteAllFiles(std::string excluded) override;
    Async::Task<std::shared_ptr<CloudSaveBundles>> GetAllFiles() override;
    std::shared_ptr<CloudSaveBundles> CachedFiles() const override { return cachedFiles_; }
    bool IsAuthenticated() const override;

    // The listing of the last fetch.
    const std::vector<Services::SavedGameMetadata>& fileIndex() const { return fileIndex_; }

private:
    Async::Observable<std::vector<Services::SavedGameMetadata>> FetchFileIndex();
    Async::Observable<CloudSaveBundle::Bytes> ReadFile(const Services::SavedGameMetadata& game);

    Services::IAndroidSavedGames& client_;
    Engine::Device& device_;
    Services::ICrashReporter& crashReporter_;
    // The client once a sign-in has started.
    Services::IAndroidSavedGames* platform_ = nullptr;
    std::vector<Services::SavedGameMetadata> fileIndex_;
    // The same list for the back end's whole life.
    const std::shared_ptr<CloudSaveBundles> cachedFiles_ = std::make_shared<CloudSaveBundles>();
    bool isInited_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::CloudSave
