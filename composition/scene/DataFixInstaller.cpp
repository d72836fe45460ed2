/*
 * Binds the versioned save-data fixes into a dependency container, one batch for the player data
 * and one for the player settings. InstallBindings names the classes of each batch and hands them
 * to a single variadic template, which gives them the same kind of binding. Nothing here applies a
 * fix, and a new fix class is not bound by this installer until it is added to its list.
 */
#include "composition/scene/DataFixInstaller.h"

#include "core/data/GameData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/save/IFileIO.h"
#include "core/save/fixes/data/V0001CurrencyMultiplierDataFix.h"
#include "core/save/fixes/data/V0002PurchaseCountDataFix.h"
#include "core/save/fixes/data/V0003MaxAnimalUnlockDataFix.h"
#include "core/save/fixes/data/V0004AdWatchStoreUnlockLevelFix.h"
#include "core/save/fixes/settings/V0001PurchaseStatusDataFix.h"
#include "core/save/fixes/settings/V0002PrivacyPolicyAgreementFix.h"
#include "core/save/fixes/settings/V0003GemBalanceFix.h"
#include "core/save/fixes/settings/V0004FreeBoostFix.h"
#include "core/save/fixes/settings/V0005UnlockedWorldsFix.h"
#include "core/save/fixes/settings/V0006LockWorld4Fix.h"
#include "core/save/fixes/settings/V0007WorldUnlockStrategyFix.h"
#include "core/save/fixes/settings/V0008ExperienceLevelFix.h"
#include "core/save/fixes/settings/V0009MaxUnlockLevelFix.h"
#include "core/save/fixes/settings/V0010WorldBadgeFix.h"
#include "core/save/fixes/settings/V0011CoinBalanceFix.h"
#include "core/save/fixes/settings/V0012MaxUnlockLevelFix.h"
#include "core/save/fixes/settings/V0013AppliedCostumesFix.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/Container.h"

namespace Zoravel::Installer
{

namespace
{
// The fold over the comma operator binds the types from left to right, so the container receives
// them in the order of the template arguments.
template <class... Fixes>
void BindFixes(Di::Container& container)
{
    (container.BindInterfacesTo<Fixes>().AsSingle().NonLazy(), ...);
}
} // namespace

void DataFixInstaller::InstallBindings(Di::Container& container)
{
    using namespace SaveData::PlayerDataFix;
    using namespace SaveData::PlayerSettingsFix;
    // Version numbers repeat between the two batches, V0001 to V0004 being in both, so the full
    // class name is what tells two fixes apart while both namespaces are open.
    BindFixes<V0001CurrencyMultiplierDataFix, V0002PurchaseCountDataFix, V0003MaxAnimalUnlockDataFix,
              V0004AdWatchStoreUnlockLevelFix>(container);
    BindFixes<V0001PurchaseStatusDataFix, V0002PrivacyPolicyAgreementFix, V0003GemBalanceFix,
              V0004FreeBoostFix, V0005UnlockedWorldsFix, V0006LockWorld4Fix, V0007WorldUnlockStrategyFix,
              V0008ExperienceLevelFix, V0009MaxUnlockLevelFix, V0010WorldBadgeFix, V0011CoinBalanceFix,
              V0012MaxUnlockLevelFix, V0013AppliedCostumesFix>(container);
}

} // namespace Zoravel::Installer
