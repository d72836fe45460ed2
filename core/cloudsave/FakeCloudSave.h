#pragma once

#include "core/cloudsave/ICloudSave.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestrix::CloudSave
{

// A cloud-save service for tests: it notes every call by name, answers uploads as told, finds
// nothing, and raises OnCloudSaveFound when told.
class FakeCloudSave final : public ICloudSave
{
public:
    std::vector<std::string> calls;
    std::vector<Engine::Guid> restored;
    bool uploadSucceeds = true;
    // Runs at each InitService, after it is noted.
    std::function<void()> onInitService;

    Async::Task<void> FetchSaveDataAsync() override
    {
        calls.push_back("FetchSaveDataAsync");
        return Async::CompletedTask();
    }
    Async::Observable<bool> SaveToCloud() override
    {
        calls.push_back("SaveToCloud");
        return Async::Observable<bool>::Return(uploadSucceeds);
    }
    void Authenticate() override { calls.push_back("Authenticate"); }
    void DeleteAllSaves(Engine::Guid) override { calls.push_back("DeleteAllSaves"); }
    Engine::Sink<const CloudSaveBundles&> OnCloudSaveFound() override { return found_; }
    void RestoreData(Engine::Guid saveId) override
    {
        calls.push_back("RestoreData");
        restored.push_back(saveId);
    }
    void AutoSaveAsync() override { calls.push_back("AutoSaveAsync"); }
    void InitService() override
    {
        calls.push_back("InitService");
        if (onInitService)
            onInitService();
    }

    void RaiseCloudSaveFound(const CloudSaveBundles& bundles) { found_.Invoke(bundles); }

private:
    Engine::Event<const CloudSaveBundles&> found_;
};

} // namespace Kestrix::CloudSave
