#pragma once

#include "core/save/record/ISaveManager.h"

namespace Kestrix::SaveData::Record
{

// A record save manager for tests: the record in memory, no files; it counts requests and forced
// saves and raises the change event when told.
template <class T>
class FakeSaveManager final : public ISaveManager<T>
{
public:
    void RequestSave() override { ++saveRequests; }
    Engine::Sink<T&> OnDataChanged() override { return changed; }
    T& Data() override { return data; }
    void ForceSave() override { ++forcedSaves; }
    void Reset(int) override { ++resets; }

    T data;
    int saveRequests = 0;
    int forcedSaves = 0;
    int resets = 0;
    Engine::Event<T&> changed;
};

} // namespace Kestrix::SaveData::Record
