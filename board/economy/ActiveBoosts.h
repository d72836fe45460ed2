#pragma once

#include "board/economy/IActiveBoosts.h"
#include "platform/di/Deps.h"
#include "platform/di/ITickable.h"
#include "platform/runtime/DateTime.h"

#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Data
{
struct BoostData;
}

namespace Kestrix::SaveData
{
class ISaveManager;
struct ActiveBoostItem;
} // namespace Kestrix::SaveData

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Zoravel::Game
{

// The running boosts, the hearts doubler and the permanent double-hearts upgrade, worked out from
// the player records on every call. Running boosts live in the global record and run by the
// device's clock whichever world is open, also while the game is closed; about once a second of
// game time the ones whose own time is over are removed. A saved name the game data does not know
// (an old save, a cloud restore) counts nothing and is warned of once: it stays in the records,
// where a newer game data may know it again.
class ActiveBoosts final : public IActiveBoosts, public Di::ITickable
{
public:
    static constexpr float ExpiryCheckSeconds = 1.0f;

    using Interfaces = Di::Implements<IActiveBoosts, Di::ITickable>;
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Data::GameData&, Di::SignalBus&,
                            Kestrix::Util::ITimeProvider&>;

    ActiveBoosts(Kestrix::SaveData::ISaveManager& saveManager, Data::GameData& gameData,
                 Di::SignalBus& signals, Kestrix::Util::ITimeProvider& time);

    // Starts one boost of the inventory now.
    void Activate(const Kestrix::Data::BoostData& data);

    std::vector<StackedBoost> StackedMultipliers() override;
    bool AdMultiplierActive() override;
    bool PermanentDoubleHeartsActive() override;
    int TotalMultiplier() override;
    Engine::TimeSpan TimeRemaining() override;

    // The item's multiplier; 0 for a name the game data does not know.
    int BoostMultiplier(const Kestrix::SaveData::ActiveBoostItem& item);
    // The sort order of the running list: earlier activations first.
    static int ActivationTime(const Kestrix::SaveData::ActiveBoostItem& x,
                              const Kestrix::SaveData::ActiveBoostItem& y);

    void Tick() override;
    void CheckExpiry();
    bool IsAdBoostExpired();
    // Its own activation plus its own duration has come; never for an unknown name.
    bool IsBoostExpired(const Kestrix::SaveData::ActiveBoostItem& boost);
    // Ends the hearts doubler now; the next expiry check clears it.
    void ExpireFree();

    // The definition of a saved name, or null with one warning per name.
    const Kestrix::Data::BoostData* Definition(std::string_view name);

private:
    // Sorts the running list and fills groups_ (its storage is kept from call to call).
    const std::vector<StackedBoost>& Groups();

    Kestrix::SaveData::ISaveManager& saveManager_;
    Data::GameData& gameData_;
    Di::SignalBus& signals_;
    Kestrix::Util::ITimeProvider& time_;
    float lastExpiryCheck_ = std::numeric_limits<float>::lowest();
    std::vector<StackedBoost> groups_;
    std::set<std::string, std::less<>> warned_;
};

} // namespace Zoravel::Game
