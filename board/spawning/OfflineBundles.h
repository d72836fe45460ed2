#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
class ITimeProvider;
} // namespace Kestrix::Util

namespace Zoravel::Game
{

class ISnapGrid;
class ITileSpawner;

// The bundles that came while the player was away: one per ten seconds since the world's last
// exit time, as many as the free seats take. The world loader asks once per world load; every
// resume with the board loaded asks again.
class OfflineBundles final : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr double SecondsPerBundle = 10.0;

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<ITileSpawner&, Kestrix::SaveData::ISaveManager&, Kestrix::Util::ITimeProvider&,
                            Kestrix::Util::IApplicationLifecycle&, ISnapGrid&>;

    OfflineBundles(ITileSpawner& spawner, Kestrix::SaveData::ISaveManager& saveManager,
                   Kestrix::Util::ITimeProvider& time, Kestrix::Util::IApplicationLifecycle& lifecycle,
                   ISnapGrid& board);

    void GenerateBundles(ISnapGrid& board);

    // Listens for the app's pause and resume.
    void Initialize() override;
    void Dispose() override;

private:
    void OnApplicationPaused(bool paused);

    ITileSpawner& spawner_;
    Kestrix::SaveData::ISaveManager& saveManager_;
    Kestrix::Util::ITimeProvider& time_;
    Kestrix::Util::IApplicationLifecycle& lifecycle_;
    ISnapGrid& board_;
    Engine::ScopedConnection paused_;
};

} // namespace Zoravel::Game
