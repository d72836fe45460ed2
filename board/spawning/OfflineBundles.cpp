/*
 * Turns the time since the world's last exit into default bundles. A resume reaches
 * GenerateBundles through the pause handler once the board is loaded, and the method can also be
 * called directly; an active tutorial stops both routes. The number of bundles is limited by
 * elapsed time and by free seats, and the spawner places them one at a time.
 */
#include "board/spawning/OfflineBundles.h"

#include "board/grid/ISnapGrid.h"
#include "board/spawning/ITileSpawner.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>

namespace Zoravel::Game
{

OfflineBundles::OfflineBundles(ITileSpawner& spawner, Kestrix::SaveData::ISaveManager& saveManager,
                               Kestrix::Util::ITimeProvider& time,
                               Kestrix::Util::IApplicationLifecycle& lifecycle, ISnapGrid& board)
    : spawner_(spawner), saveManager_(saveManager), time_(time), lifecycle_(lifecycle), board_(board)
{
}

void OfflineBundles::Initialize()
{
    // The handler captures this, so the connection is kept in paused_ for Dispose to cut.
    paused_ = lifecycle_.OnApplicationPaused().Add([this](bool paused) { OnApplicationPaused(paused); });
}

void OfflineBundles::Dispose()
{
    paused_.Disconnect();
}

void OfflineBundles::OnApplicationPaused(bool paused)
{
    if (!board_.IsLoaded())
    {
        Engine::Debug::Log("Snap grid was not loaded");
        return;
    }
    if (!paused)
        GenerateBundles(board_);
}

void OfflineBundles::GenerateBundles(ISnapGrid& board)
{
    const Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    if (world.TutorialActive)
    {
        Engine::Debug::Log("Offline bundles don't fire during tutorial");
        return;
    }
    const double seconds = (time_.Now() - world.LastExitTime).TotalSeconds();
    Engine::Debug::Log(Engine::Format("Resume bundles seconds: {0}", seconds));
    // A part of ten seconds still brings a bundle; a clock set back brings none.
    const double count = std::min(seconds / SecondsPerBundle,
                                  static_cast<double>(board.PositionsAvailable() - board.TileCount()));
    // The count stays fractional, so the loop rounds it up: 25 seconds give 2.5, and i runs
    // through 0, 1 and 2.
    for (int i = 0; i < count; ++i)
        spawner_.SpawnTile({}, -1, false, ContainerType::None);
}

} // namespace Zoravel::Game
