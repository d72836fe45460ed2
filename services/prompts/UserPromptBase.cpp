/*
 * Carries a prompt from its definition to the player's answer. Initialize must run first to find
 * the definition; without one, ShowPromptIfNeeded does nothing. Once EvaluateConditions passes,
 * ShowPrompt opens the dialog and counts the showing, and the dialog's ok action does the prompt's
 * work and marks it done. Both marks live in the player settings, reached through Status, and are
 * followed by a save request.
 */
#include "services/prompts/UserPromptBase.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/BuildHelper.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/UserPromptStatus.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IViewDisplayManager.h"
#include "core/views/IconSprite.h"
#include "core/views/dialogs/IUserPromptDialogView.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"

namespace Kestrix::Util::Prompt
{

int UserPromptBase::Priority() const
{
    return promptData_ ? promptData_->priority : 0;
}

void UserPromptBase::Initialize()
{
    promptData_.reset();
    // There is no early exit, so the last of several definitions with the same type wins.
    for (const SaveData::UserPromptData& data : services_.promptSettings.GetPrompts())
        if (data.promptType == PromptType())
            promptData_ = data;
    if (!promptData_)
        Engine::Debug::LogWarning("No user prompt data for " + Engine::EnumToString(PromptType()) +
                                  ": the prompt never shows");
}

void UserPromptBase::ShowPromptIfNeeded()
{
    if (!promptData_)
        return;
    // The action captures this, so the prompt must outlive the dialog.
    if (EvaluateConditions())
        ShowPrompt([this] { PerformActionAndMarkComplete(); }, promptData_->titleTextKey, promptData_->bodyTextKey);
}

void UserPromptBase::ShowPrompt(std::function<void()> okAction, const std::string& titleToken,
                                const std::string& bodyToken)
{
    const std::string type = Engine::EnumToString(PromptType());
    Views::IUserPromptDialogView& dialog = services_.viewManager.NewUserPromptView();
    dialog.SetParams(services_.textProvider.GetLocalString(titleToken),
                     services_.textProvider.GetLocalString(bodyToken),
                     Views::IconSprite(promptData_ ? promptData_->icon : std::string()), std::move(okAction));
    Engine::Debug::Log("Prompt user for " + type);
    services_.analytics.LogEvent("PromptShow" + type, {});
    // Counted on showing, so a refused question uses up one of the repeats too.
    Status().IncrementPromptCount(PromptType());
    services_.saveData.RequestSaveSettings();
}

bool UserPromptBase::IsValidPlatform() const
{
    if (!promptData_)
        return false;
    switch (promptData_->platform)
    {
    case SaveData::UserPromptPlatform::All:
        return true;
    case SaveData::UserPromptPlatform::Android:
        return BuildHelper::PlatformType() == PlatformType::Android;
    case SaveData::UserPromptPlatform::iOS:
        return BuildHelper::PlatformType() == PlatformType::Ios;
    }
    // Reached only by a platform value outside the enum, which then shows nowhere.
    return false;
}

void UserPromptBase::PerformActionAndMarkComplete()
{
    // The prompt is marked done even when DoAction returns early, as the notifications prompt can.
    DoAction();
    MarkActionCompleted(services_.saveData);
    services_.analytics.LogEvent("PromptAction" + Engine::EnumToString(PromptType()), {});
}

void UserPromptBase::MarkActionCompleted(SaveData::ISaveManager& saveManager)
{
    Status().DidPromptAction(PromptType());
    saveManager.RequestSaveSettings();
}

SaveData::UserPromptStatus& UserPromptBase::Status()
{
    // Created on first use, so a save without prompt status starts with an empty one.
    auto& status = services_.saveData.Settings().PromptStatus;
    if (!status)
        status.emplace();
    return *status;
}

} // namespace Kestrix::Util::Prompt
