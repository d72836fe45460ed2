#pragma once

#include "platform/di/Deps.h"
#include "services/prompts/ThresholdUserPrompt.h"

namespace Kestrix::CloudSave
{
class ICloudSave;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::UserPrompt
{

// Asks once, after the first-run tutorial, whether the player wants cloud save switched on,
// while the remote switch allows cloud save and the player's own switch is off.
class CloudSavePrompt final : public Kestrix::Util::Prompt::ThresholdUserPrompt
{
public:
    using Inject = Di::Deps<const Kestrix::Data::IUserPromptSettings&, Kestrix::Views::IViewDisplayManager&,
                            const Kestrix::Localization::ILocalizedTextProvider&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::ITimeProvider&,
                            SessionData::IPlayerSessionData&, Debugging::DebugSettings&,
                            Kestrix::CloudSave::ICloudSave&, Kestrix::Util::IServerSettings&>;

    CloudSavePrompt(const Kestrix::Data::IUserPromptSettings& promptSettings,
                    Kestrix::Views::IViewDisplayManager& viewManager,
                    const Kestrix::Localization::ILocalizedTextProvider& textProvider,
                    Kestrix::SaveData::ISaveManager& saveData, Kestrix::Analytics::IAnalyticsProvider& analytics,
                    Kestrix::Util::ITimeProvider& timeProvider, SessionData::IPlayerSessionData& playerSession,
                    Debugging::DebugSettings& debugSettings, Kestrix::CloudSave::ICloudSave& cloudSave,
                    Kestrix::Util::IServerSettings& serverSettings)
        : ThresholdUserPrompt({promptSettings, viewManager, textProvider, saveData, analytics},
                              {timeProvider, playerSession, debugSettings}),
          cloudSave_(cloudSave), serverSettings_(serverSettings)
    {
    }

    PromptType_t PromptType() const override { return PromptType_t::CloudSave; }
    bool EvaluateConditions() override;
    int GetThresholdValue() override { return ExperienceLevel(); }
    // Marks the player as asked, with its own texts in place of the configured ones.
    void ShowPrompt(std::function<void()> okAction, const std::string& titleToken,
                    const std::string& bodyToken) override;
    void DoAction() override;

private:
    Kestrix::CloudSave::ICloudSave& cloudSave_;
    Kestrix::Util::IServerSettings& serverSettings_;
};

} // namespace Zoravel::UserPrompt
