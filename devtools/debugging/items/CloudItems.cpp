/*
 * Carries out the cloud-save items that need more than one call: one closes the menu and starts a
 * fetch, the other fills the save picker with made-up bundles and then closes the menu.
 */
#include "devtools/debugging/items/CloudItems.h"

#include "platform/async/Task.h"
#include "platform/runtime/Guid.h"

#include <memory>

namespace Kestrix::CloudSave::Debug
{

namespace
{
std::shared_ptr<const CloudSaveBundle> TestBundle(const char* animalLevel, const char* xpLevel, const char* hearts,
                                                  const char* world, const char* device, Engine::DateTime now)
{
    // The second, empty set of entries is the save files, so these bundles hold metadata only.
    auto bundle = std::make_shared<CloudSaveBundle>(
        Engine::Guid::NewGuid(),
        CloudSaveBundle::Entries{{"animalLevel", animalLevel}, {"xpLevel", xpLevel}, {"hearts", hearts}, {"world", world}},
        CloudSaveBundle::Entries{});
    bundle->SetDeviceDescription(device);
    bundle->SetModifiedDate(now);
    return bundle;
}
} // namespace

void DebugCloudLoad::Invoke()
{
    menu_.Close();
    // The task is not awaited, so Invoke returns without the result of the fetch.
    cloudSave_.FetchSaveDataAsync().Forget();
}

CloudSaveBundles DebugShowSavePicker::TestBundles(Engine::DateTime now)
{
    // The last two differ only in device text and id, which gives the picker two otherwise equal
    // saves.
    return {TestBundle("10", "5", "10M", "World1", FirstDevice, now),
            TestBundle("5", "2", "5k", "World2", SecondDevice, now),
            TestBundle("5", "2", "5k", "World2", ThisDevice, now)};
}

void DebugShowSavePicker::Invoke()
{
    picker_.ShowSaves(TestBundles(Engine::DateTime::Now()));
    menu_.Close();
}

} // namespace Kestrix::CloudSave::Debug
