#include "core/cloudsave/CloudSaveBundle.h"
#include "core/data/BuildHelper.h"

namespace Kestrix::CloudSave
{

// Apart from the bundle's own file, so that its reader stands on the runtime library alone.
bool CloudSaveBundle::IsCompatible() const
{
    return IsCompatible(Util::BuildHelper::VersionNumber());
}

} // namespace Kestrix::CloudSave
