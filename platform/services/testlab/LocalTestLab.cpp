/*
 * Writes the scenario number to a small JSON file, then asks the application to quit, with the
 * exit code telling whether the write succeeded.
 */
#include "platform/services/testlab/LocalTestLab.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

namespace Services
{

LocalTestLab::LocalTestLab(Engine::Application& application, std::filesystem::path folder,
                           std::optional<int> scenario)
    : application_(application), folder_(std::move(folder)), scenario_(scenario)
{
}

void LocalTestLab::NotifyTestComplete()
{
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path path = folder_ / CompletionFile;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << fmt::format("{{\"scenario\": {}}}\n", ScenarioNumber());
    // Closing flushes the buffered text, so a write that fails only now still marks the stream
    // before the check below. A folder that could not be created shows up there too, as a failed
    // open.
    file.close();
    // A notice that did not reach the file is no completion: the lab sees the run fail.
    if (!file)
    {
        Engine::Debug::LogError(fmt::format("The test lab's completion file could not be written: {}", path.string()));
        application_.Quit(1);
        return;
    }
    application_.Quit(0);
}

} // namespace Services
