#pragma once

#include "devtools/testing/AsyncTest.h"
#include "platform/async/Routine.h"

namespace Zoravel::Testing
{

// Plays what a player would press on the world chooser in a run where nobody can: on a first
// run the starting-world screen's day button and then its ready button, on later runs the enter
// button of the card the world selector starts on (the current world's). It shows nothing and
// sets no test switch. One autoplay serves one world-chooser scene; it ends with it.
class HeadlessAutoplay final : public Kestrix::Testing::AsyncTest
{
public:
    static constexpr const char* DayButtonPath = "CameraCanvas/StartingWorldView/DayPanel/DayButton";
    static constexpr const char* ReadyButtonPath = "CameraCanvas/StartingWorldView/BottomPanel/ReadyButton";
    static constexpr const char* SelectorPath = "CameraCanvas/WorldSelectorView";

    using AsyncTest::AsyncTest;

    Async::Routine Play();

private:
    // The day button can be pressed.
    bool StartScreenShown() const;
    // The enter button of the selector's current card, once it can be pressed.
    Engine::GameObject* CurrentCardEnter() const;
};

} // namespace Zoravel::Testing
