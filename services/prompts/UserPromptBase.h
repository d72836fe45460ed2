#pragma once

#include "core/data/UserPromptType.h"
#include "services/prompts/IUserPromptAction.h"
#include "services/prompts/UserPromptSettings.h"

#include <functional>
#include <optional>
#include <string>

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
class UserPromptStatus;
} // namespace Kestrix::SaveData

namespace Kestrix::Views
{
class IViewDisplayManager;
}

namespace Kestrix::Util::Prompt
{

// A user prompt: when its conditions hold, a dialog asks the player, and yes runs its action and
// marks it done for good. A prompt whose type has no entry in the definitions never shows.
class UserPromptBase : public IUserPromptAction
{
public:
    using PromptType_t = UserPrompt::UserPromptType;

    struct Services
    {
        const Data::IUserPromptSettings& promptSettings;
        Views::IViewDisplayManager& viewManager;
        const Localization::ILocalizedTextProvider& textProvider;
        SaveData::ISaveManager& saveData;
        Analytics::IAnalyticsProvider& analytics;
    };

    int Priority() const override;
    // Keeps the last definition of the prompt's type.
    void Initialize() override;
    virtual PromptType_t PromptType() const = 0;
    virtual bool EvaluateConditions() = 0;
    virtual void DoAction() = 0;
    void ShowPromptIfNeeded() override;
    virtual void ShowPrompt(std::function<void()> okAction, const std::string& titleToken,
                            const std::string& bodyToken);

    bool IsValidPlatform() const;
    // The yes action: DoAction, then marked done.
    void PerformActionAndMarkComplete();
    void MarkActionCompleted(SaveData::ISaveManager& saveManager);

    const std::optional<SaveData::UserPromptData>& PromptData() const { return promptData_; }

protected:
    explicit UserPromptBase(Services services) : services_(services) {}

    const Services& services() const { return services_; }
    // The player's status of every prompt, made anew where the file held none.
    SaveData::UserPromptStatus& Status();

private:
    Services services_;
    std::optional<SaveData::UserPromptData> promptData_;
};

} // namespace Kestrix::Util::Prompt
