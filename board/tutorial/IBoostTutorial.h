#pragma once

namespace Zoravel::Tutorial
{

// What the level-up reward asks of the boost tutorial: whether it is still to come, and the
// level whose level-up popup starts it.
class IBoostTutorial
{
public:
    static constexpr int ActivationLevel = 3;

    virtual ~IBoostTutorial() = default;
    // The remote switch is on and the player has not started the tutorial.
    virtual bool ShouldShowTutorial() const = 0;
};

} // namespace Zoravel::Tutorial
