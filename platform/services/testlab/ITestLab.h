#pragma once

namespace Services
{

// The device test lab's game-loop harness: whether the app was launched to play a test scenario,
// which one, and the notice that the scenario is complete.
class ITestLab
{
public:
    virtual ~ITestLab() = default;

    virtual bool IsTestScenario() const = 0;
    // 0 when no scenario runs.
    virtual int ScenarioNumber() const = 0;
    virtual void NotifyTestComplete() = 0;
};

} // namespace Services
