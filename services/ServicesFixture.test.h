#pragma once

#include "core/save/CoreSettings.h"
#include "core/save/record/ISaveManager.h"
#include "core/storage/ICloudStore.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/runtime/DateTime.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kestrix::ServiceTests
{

// The device-level core settings in memory, counting forced saves.
class FakeCoreSettings final : public SaveData::Record::ISaveManager<SaveData::CoreSettings>
{
public:
    void RequestSave() override {}
    Engine::Sink<SaveData::CoreSettings&> OnDataChanged() override { return changed_; }
    SaveData::CoreSettings& Data() override { return data; }
    void ForceSave() override { ++forcedSaves; }
    void Reset(int) override {}

    SaveData::CoreSettings data;
    int forcedSaves = 0;

private:
    Engine::Event<SaveData::CoreSettings&> changed_;
};

// A cloud store over a table of objects, answering at once; the rest faults. The cached form
// answers from the table too, noting the cache folder it was given.
class TableCloudStore final : public Storage::ICloudStore
{
public:
    using Bytes = std::vector<std::uint8_t>;

    Async::Task<Bytes> GetBytes(std::string contentUrl) override
    {
        asked.push_back(contentUrl);
        return Answer(contentUrl);
    }
    Async::Task<Bytes> GetBytesWithCaching(std::string url, std::string cachePath) override
    {
        cached.push_back({url, cachePath});
        return Answer(url);
    }
    Async::Task<bool> GetFile(std::string, std::string) override { co_return false; }

    void Publish(const std::string& url, std::string_view text) { objects[url] = Bytes(text.begin(), text.end()); }

    std::map<std::string, Bytes> objects;
    std::vector<std::string> asked;
    std::vector<std::pair<std::string, std::string>> cached;

private:
    Async::Task<Bytes> Answer(const std::string& url)
    {
        const auto found = objects.find(url);
        if (found == objects.end())
            throw std::runtime_error("Object does not exist at location " + url);
        co_return found->second;
    }
};

// A clock that stands where the test puts it.
class FixedTime final : public Util::ITimeProvider
{
public:
    Engine::DateTime Now() const override { return now; }
    float GameTime() const override { return 0.0f; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}

    Engine::DateTime now{2024, 5, 1, 9, 30, 0};
};

} // namespace Kestrix::ServiceTests
