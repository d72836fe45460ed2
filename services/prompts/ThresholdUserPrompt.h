#pragma once

#include "services/prompts/UserPromptBase.h"

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Kestrix::Util::Prompt
{

// A prompt that shows when a game value reaches a threshold that moves up after each showing,
// at most every two hours across all prompts, never within ten seconds of an advert or of the
// run's start, never during a tutorial, and never again once the player said yes.
class ThresholdUserPrompt : public UserPromptBase
{
public:
    static constexpr float MinSessionSecondsBeforeConsideredLong = 120.0f;
    static constexpr float MaxSessionSecondsConsideredEarly = 10.0f;
    static constexpr double HoursBetweenPrompts = 2.0;
    static constexpr double MinSecondsAfterAdvert = 10.0;
    // The developer's fast prompts shorten the waits to a tenth.
    static constexpr double FastPromptsFactor = 0.1;

    struct ThresholdServices
    {
        ITimeProvider& timeProvider;
        Zoravel::SessionData::IPlayerSessionData& playerSession;
        Zoravel::Debugging::DebugSettings& debugSettings;
    };

    virtual int GetThresholdValue() = 0;
    bool EvaluateConditions() override;

protected:
    ThresholdUserPrompt(Services services, ThresholdServices thresholdServices)
        : UserPromptBase(services), thresholdServices_(thresholdServices)
    {
    }

    // The current world's experience level, the value most prompts follow.
    int ExperienceLevel() const;

private:
    ThresholdServices thresholdServices_;
};

} // namespace Kestrix::Util::Prompt
