/*
 * Offers cloud save to a player who has finished the tutorial and has not been asked, and switches
 * it on if the offer is accepted.
 */
#include "services/prompts/CloudSavePrompt.h"

#include "core/cloudsave/ICloudSave.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/engine/Debug.h"

#include <exception>

namespace Zoravel::UserPrompt
{

namespace
{
// Progress of 5 still holds the prompt back; 6 passes.
constexpr int TutorialFinished = 6;
}

bool CloudSavePrompt::EvaluateConditions()
{
    auto& saves = services().saveData;
    const auto& settings = saves.Settings();
    if (!serverSettings_.CloudSaveEnabled() || settings.AskedAboutCloudSave || settings.CloudSaveEnabled ||
        saves.PlayerData().TutorialProgress < TutorialFinished)
        return false;
    return ThresholdUserPrompt::EvaluateConditions();
}

void CloudSavePrompt::ShowPrompt(std::function<void()> okAction, const std::string&, const std::string&)
{
    // Set as the prompt is shown, so declining also counts as asked. The passed texts are ignored
    // in favour of fixed keys.
    services().saveData.Settings().AskedAboutCloudSave = true;
    ThresholdUserPrompt::ShowPrompt(std::move(okAction), "CLOUD_PROMPT1", "CLOUD_PROMPT2_ANDROID");
}

void CloudSavePrompt::DoAction()
{
    services().saveData.Settings().CloudSaveEnabled = true;
    services().saveData.RequestSaveSettings();
    try
    {
        // An exception ends in the log, and the setting stays on.
        cloudSave_.InitService();
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError("Error initializing cloud save: " + std::string(e.what()));
    }
}

} // namespace Zoravel::UserPrompt
