#pragma once

#include "core/save/CoreSettings.h"
#include "core/save/record/ISaveManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/runtime/DateTime.h"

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
