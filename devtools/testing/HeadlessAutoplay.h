#pragma once

#include "devtools/testing/AsyncTest.h"
#include "platform/async/Routine.h"
#include "platform/engine/Ref.h"

namespace Zoravel::Testing
{

// Plays what a player would press in a run where nobody can. On the world chooser: on a first
// run the starting-world screen's day button and then its ready button, on later runs the enter
// button of the card the world selector starts on (the current world's). In the world: the
// first-run tutorial's opening steps as the test lab's first-run scenario plays them (both
// bundles, the merge, the new animal and its celebration, the spawner's taps), after which the
// spawner runs by itself. It shows nothing and sets no test switch. One autoplay serves one
// scene; it ends with it.
class HeadlessAutoplay final : public Kestrix::Testing::AsyncTest
{
public:
    static constexpr const char* DayButtonPath = "CameraCanvas/StartingWorldView/DayPanel/DayButton";
    static constexpr const char* ReadyButtonPath = "CameraCanvas/StartingWorldView/BottomPanel/ReadyButton";
    static constexpr const char* SelectorPath = "CameraCanvas/WorldSelectorView";

    using AsyncTest::AsyncTest;

    Async::Routine Play();
    Async::Routine PlayTutorial();

    static constexpr int SpawnerPresses = 10;

private:
    bool StepShown(int step) const;
    Async::Routine TapBundle();
    Async::Routine CloseCelebration();

    // The day button can be pressed.
    bool StartScreenShown() const;
    // The enter button of the selector's current card, once it can be pressed.
    Engine::GameObject* CurrentCardEnter() const;
};

} // namespace Zoravel::Testing
