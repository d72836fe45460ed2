/*
 * Adds a two-screen action to the shared threshold logic. The base decides from the level when to
 * ask, and a Yes reaches DoAction through PerformActionAndMarkComplete, which then marks the
 * prompt done.
 */
#pragma once

#include "platform/di/Deps.h"
#include "services/prompts/ThresholdUserPrompt.h"

namespace Kestrix::Views
{
// A forward declaration is enough for the reference held here; the source file includes the full
// type to call it.
class SettingsView;
}

namespace Zoravel::Views
{
class ITabbedJournalView;
}

namespace Zoravel::UserPrompt
{

// The social prompt, by the current world's experience level: yes opens the journal and, over
// it, the settings screen, where the follow buttons are.
class ZoravelSocialPrompt final : public Kestrix::Util::Prompt::ThresholdUserPrompt
{
public:
    // Given to the settings screen just before it is queued.
    static constexpr int SettingsPriority = 2;

    using Inject = Di::Deps<const Kestrix::Data::IUserPromptSettings&, Kestrix::Views::IViewDisplayManager&,
                            const Kestrix::Localization::ILocalizedTextProvider&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::ITimeProvider&,
                            SessionData::IPlayerSessionData&, Debugging::DebugSettings&, Views::ITabbedJournalView&,
                            Kestrix::Views::SettingsView&>;

    // The five prompt services and the three session services go to the base in braces, by
    // position. The two views stay in this class, because only its action needs them.
    ZoravelSocialPrompt(const Kestrix::Data::IUserPromptSettings& promptSettings,
                        Kestrix::Views::IViewDisplayManager& viewManager,
                        const Kestrix::Localization::ILocalizedTextProvider& textProvider,
                        Kestrix::SaveData::ISaveManager& saveData, Kestrix::Analytics::IAnalyticsProvider& analytics,
                        Kestrix::Util::ITimeProvider& timeProvider, SessionData::IPlayerSessionData& playerSession,
                        Debugging::DebugSettings& debugSettings, Views::ITabbedJournalView& journal,
                        Kestrix::Views::SettingsView& settingsView)
        : ThresholdUserPrompt({promptSettings, viewManager, textProvider, saveData, analytics},
                              {timeProvider, playerSession, debugSettings}),
          journal_(journal), settingsView_(settingsView)
    {
    }

    PromptType_t PromptType() const override { return PromptType_t::Social; }
    int GetThresholdValue() override { return ExperienceLevel(); }
    void DoAction() override;

private:
    // Both views are borrowed, not owned, so they must outlive the prompt.
    Views::ITabbedJournalView& journal_;
    Kestrix::Views::SettingsView& settingsView_;
};

} // namespace Zoravel::UserPrompt
