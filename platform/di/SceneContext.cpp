/*
 * Adds installers to a scene context's list in call order, keeping duplicates.
 */
#include "platform/di/SceneContext.h"

#include "platform/di/Installer.h"

namespace Di
{

void SceneContext::AddInstaller(Installer& installer)
{
    installers_.emplace_back(installer);
}

} // namespace Di
