#pragma once

#include "core/data/PurchaseData.h"

namespace Zoravel::Game
{

// Fired when a free trial of an upgrade starts or ends; the trial manager takes them as
// UpgradeTrialManager::TrialStartedSignal and ::TrialEndedSignal. They live here, below the
// trials, because the top bar refreshes its boost display on both.
struct TrialStartedSignal
{
    Kestrix::Data::PurchaseData::Id UpgradeId{};
};

struct TrialEndedSignal
{
    Kestrix::Data::PurchaseData::Id UpgradeId{};
};

} // namespace Zoravel::Game
