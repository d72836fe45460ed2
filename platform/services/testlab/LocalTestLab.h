#pragma once

#include "platform/services/testlab/ITestLab.h"

#include <filesystem>
#include <optional>

namespace Engine
{
class Application;
}

namespace Services
{

// The test lab of a local run: the scenario comes from the command line; the completion notice
// is the file "test-lab-complete.json" in the given folder ({"scenario": N}), after which the
// app quits with exit code 0.
class LocalTestLab final : public ITestLab
{
public:
    static constexpr const char* CompletionFile = "test-lab-complete.json";

    LocalTestLab(Engine::Application& application, std::filesystem::path folder, std::optional<int> scenario);

    bool IsTestScenario() const override { return scenario_.has_value(); }
    int ScenarioNumber() const override { return scenario_.value_or(0); }
    void NotifyTestComplete() override;

private:
    Engine::Application& application_;
    std::filesystem::path folder_;
    std::optional<int> scenario_;
};

} // namespace Services
