#pragma once

#include "board/economy/IExperienceTracker.h"
#include "platform/engine/Event.h"

namespace Zoravel::Game::Tests
{

// The experience of a world that stays at `level` with no points; it raises the level-ups the
// test sends through `levelUp`.
class StubExperienceTracker final : public IExperienceTracker
{
public:
    int level = 1;
    Engine::Event<int> levelUp;

    int CurrentLevel() const override { return level; }
    int ExperiencePoints() const override { return 0; }
    int ExtendedLevel() const override { return 0; }
    bool ExtendedLevelsAvailable() const override { return false; }
    int GetXpForNextLevel(int) const override { return 0; }
    void AddExperiencePoints(int) override {}
    void AddFreePlatform() override {}
    Engine::Sink<int> OnLevelUp() override { return levelUp; }
    Engine::Sink<int, int> OnExperiencePointsAdded() override { return pointsAdded_; }
    Engine::Sink<int, int> OnFreePlatformAdded() override { return freePlatform_; }
    Engine::Sink<> OnUpdatePlatforms() override { return updatePlatforms_; }

private:
    Engine::Event<int, int> pointsAdded_;
    Engine::Event<int, int> freePlatform_;
    Engine::Event<> updatePlatforms_;
};

} // namespace Zoravel::Game::Tests
