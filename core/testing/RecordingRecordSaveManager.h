#pragma once

#include "core/save/record/ISaveManager.h"
#include "core/testing/RecordingSaveManager.h"

#include <algorithm>
#include <vector>

namespace Kestrix::Testing
{

// A record save manager for tests: the record in memory, no files. It records requests and
// forced writes in order (with the record as it was at each forced write) and raises the change
// event only when told.
template <class T>
class RecordingRecordSaveManager final : public SaveData::Record::ISaveManager<T>
{
public:
    void RequestSave() override
    {
        ++saveRequests;
        calls.push_back(SaveCall::RequestSave);
    }
    Engine::Sink<T&> OnDataChanged() override { return changed_; }
    T& Data() override { return data; }
    void ForceSave() override
    {
        ++forcedSaves;
        calls.push_back(SaveCall::ForceSave);
        forced.push_back(data);
    }
    void Reset(int) override { ++resets; }

    int Count(SaveCall call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    void RaiseDataChanged() { changed_.Invoke(data); }

    T data;
    std::vector<SaveCall> calls;
    std::vector<T> forced;
    int saveRequests = 0;
    int forcedSaves = 0;
    int resets = 0;

private:
    Engine::Event<T&> changed_;
};

} // namespace Kestrix::Testing
