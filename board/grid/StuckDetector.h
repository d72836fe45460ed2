#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <vector>

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class IPlayerData;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Zoravel::Game
{

class ISnapGrid;

// Watches the saved board for a dead end: full, with no two animals (or containers) of one
// level, so nothing can ever merge. It reports it and frees the first two slots.
class StuckDetector final : public Di::IInitializable, public Di::IDisposable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<ISnapGrid&, Kestrix::Analytics::IAnalyticsProvider&, Kestrix::SaveData::ISaveManager&>;
    StuckDetector(ISnapGrid& board, Kestrix::Analytics::IAnalyticsProvider& analytics,
                  Kestrix::SaveData::ISaveManager& saveManager)
        : board_(board), analytics_(analytics), saveManager_(saveManager)
    {
    }

    void Initialize() override;
    void Dispose() override;

    bool IsStuck() const { return stuck_; }

private:
    void OnDataChanged(Kestrix::SaveData::IPlayerData& data);
    void Repair();

    ISnapGrid& board_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Engine::ScopedConnection dataChanged_;
    bool stuck_ = false;
    // The levels of the saved slots, kept between checks so that a save tick allocates nothing.
    std::vector<int> levels_;
};

} // namespace Zoravel::Game
