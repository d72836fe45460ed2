/*
 * Ties the inherited rating logic to one definition type and one measure of progress. The base
 * decides when to ask and handles the answer; this class only tells it which entry to use and what
 * number to hold against the thresholds.
 */
#pragma once

#include "platform/di/Deps.h"
#include "services/prompts/RatingUserPrompt.h"

namespace Zoravel::UserPrompt
{

// The rating prompt, by the current world's experience level.
class ZoravelRatingPrompt final : public Kestrix::Util::Prompt::RatingUserPrompt
{
public:
    using Inject = Di::Deps<const Kestrix::Data::IUserPromptSettings&, Kestrix::Views::IViewDisplayManager&,
                            const Kestrix::Localization::ILocalizedTextProvider&, Kestrix::SaveData::ISaveManager&,
                            Kestrix::Analytics::IAnalyticsProvider&, Kestrix::Util::ITimeProvider&,
                            SessionData::IPlayerSessionData&, Debugging::DebugSettings&,
                            Kestrix::System::IReviewRequest&>;

    // The braces fill the base's service groups by position, so the order matters; the review
    // service is passed separately.
    ZoravelRatingPrompt(const Kestrix::Data::IUserPromptSettings& promptSettings,
                        Kestrix::Views::IViewDisplayManager& viewManager,
                        const Kestrix::Localization::ILocalizedTextProvider& textProvider,
                        Kestrix::SaveData::ISaveManager& saveData, Kestrix::Analytics::IAnalyticsProvider& analytics,
                        Kestrix::Util::ITimeProvider& timeProvider, SessionData::IPlayerSessionData& playerSession,
                        Debugging::DebugSettings& debugSettings, Kestrix::System::IReviewRequest& review)
        : RatingUserPrompt({promptSettings, viewManager, textProvider, saveData, analytics},
                           {timeProvider, playerSession, debugSettings}, review)
    {
    }

    PromptType_t PromptType() const override { return PromptType_t::Rating; }
    // Read anew on each call, so with a first threshold of 5 the prompt becomes due once the level
    // reaches 5.
    int GetThresholdValue() override { return ExperienceLevel(); }
};

} // namespace Zoravel::UserPrompt
