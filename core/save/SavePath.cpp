/*
 * Works out the save folder at the first Get and keeps it in one string guarded by a mutex, so
 * later calls return a reference to that same string until Reset destroys it.
 */
#include "core/save/SavePath.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace Kestrix::SaveData
{

namespace
{
// The save folder of the run, as the game reads it through a static property.
std::mutex resolving;
std::optional<std::string> resolved;
} // namespace

const std::string& SavePath::Get()
{
    const std::lock_guard lock(resolving);
    if (!resolved)
    {
        const Engine::Runtime* runtime = Engine::Runtime::Current();
        if (runtime == nullptr)
            throw std::logic_error("the save folder is asked for before the engine runs");
        const std::filesystem::path folder = runtime->application().privateFilesPath();
        // weakly_canonical accepts a folder that does not exist yet. A throw up to here stores
        // nothing, so the next Get tries again.
        resolved = std::filesystem::weakly_canonical(folder).string();
        Engine::Debug::Log("Save location: " + *resolved);
    }
    return *resolved;
}

void SavePath::Reset()
{
    const std::lock_guard lock(resolving);
    resolved.reset();
}

} // namespace Kestrix::SaveData
