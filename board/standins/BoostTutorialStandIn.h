/*
 * Decides whether the boost tutorial should show, from the remote switch and the player's saved
 * progress. Both are read afresh on each call, so a change in either shows in the next answer.
 */
#pragma once

#include "board/tutorial/IBoostTutorial.h"
#include "core/data/TutorialType.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/di/Deps.h"

namespace Zoravel::Tutorial::StandIns
{

// Answers by the tutorial's own rule until the tutorial lands: on remotely and not yet started.
class BoostTutorialStandIn final : public IBoostTutorial
{
public:
    using Inject = Di::Deps<Kestrix::SaveData::ISaveManager&, Kestrix::Util::IServerSettings&>;
    BoostTutorialStandIn(Kestrix::SaveData::ISaveManager& saves, Kestrix::Util::IServerSettings& settings)
        : saves_(saves), settings_(settings)
    {
    }

    bool ShouldShowTutorial() const override
    {
        // The remote switch comes first: when it is off, saved progress makes no difference.
        if (!settings_.BoostTutorialEnabled())
            return false;
        const auto& progress = saves_.Settings().TutorialProgress;
        const auto found = progress.find(TutorialType::Boost);
        // A missing entry and a stored 0 both mean not started; a stored 1, for instance, gives
        // false. Using find keeps the question from adding an entry to the progress.
        return found == progress.end() || found->second == 0;
    }

private:
    Kestrix::SaveData::ISaveManager& saves_;
    Kestrix::Util::IServerSettings& settings_;
};

} // namespace Zoravel::Tutorial::StandIns
