#pragma once

#include "platform/di/Deps.h"
#include "services/cloudsave/ICloudFiles.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Kestrix::CloudSave
{

// The cloud files of a development build: the saved-games service played by the folder
// "CloudSave" in the save folder, one file per bundle holding its bytes, with answers after fixed
// delays of real time, so that cloud save, the picker and restore can be tried on a desktop.
// Before the first upload there is no folder: a fetch then finds nothing and a delete-all has
// nothing to do.
class EditorCloudFiles final : public ICloudFiles
{
public:
    using Interfaces = Di::Implements<ICloudFiles>;
    using Inject = Di::Deps<>;

    EditorCloudFiles();
    // For tests: the folder itself.
    explicit EditorCloudFiles(std::filesystem::path folder);
    ~EditorCloudFiles() override;

    bool IsInited() const override { return isInited_; }
    Async::Observable<bool> InitAsync() override;
    Async::Observable<bool> AuthenticateAsync() override;
    Async::Observable<CloudFileResponse> SaveFile(const std::string& saveName, CloudSaveBundle::Bytes data) override;
    Async::Observable<bool> DeleteFile(const std::string& fileId) override;
    // Leaves CachedFiles as it is.
    Async::Task<bool> DeleteAllFiles(std::string excluded) override;
    // CachedFiles becomes a new list.
    Async::Task<std::shared_ptr<CloudSaveBundles>> GetAllFiles() override;
    std::shared_ptr<CloudSaveBundles> CachedFiles() const override { return cachedFiles_; }
    bool IsAuthenticated() const override { return isInited_; }

    const std::filesystem::path& folder() const { return localCloudSavePath_; }

private:
    template <class T>
    static Async::Observable<T> SimulateTask(int delayMs, std::string logMessage, T response);

    std::filesystem::path localCloudSavePath_;
    std::shared_ptr<CloudSaveBundles> cachedFiles_ = std::make_shared<CloudSaveBundles>();
    bool isInited_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::CloudSave
