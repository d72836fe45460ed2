#pragma once

#include "core/cloudsave/CloudSaveBundle.h"
#include "platform/di/Deps.h"

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class NumberFormatter;
}

namespace Kestrix::CloudSave
{

// The summary values of this device's bundle, for the save picker of another device: the current
// world's level, highest animal and hearts (a display text in this device's language, never read
// back), the world's name and the app's version.
class MetadataBuilder
{
public:
    using Inject = Di::Deps<SaveData::ISaveManager&, Util::NumberFormatter&>;

    MetadataBuilder(SaveData::ISaveManager& saveData, Util::NumberFormatter& numberFormatter);

    // A new dictionary on each call: "xpLevel", "animalLevel", "hearts", "world", "version".
    CloudSaveBundle::Entries GetMetadata() const;

private:
    SaveData::ISaveManager& saveData_;
    Util::NumberFormatter& numberFormatter_;
};

} // namespace Kestrix::CloudSave
