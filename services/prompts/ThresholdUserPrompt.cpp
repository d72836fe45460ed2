/*
 * Decides whether a prompt may show now, through a chain of gates: platform, adverts, last prompt,
 * session age, threshold and tutorial. Passing also writes the time, value and session to the
 * save, so call it only when the prompt will follow. The showing count it reads is raised later,
 * by ShowPrompt.
 */
#include "services/prompts/ThresholdUserPrompt.h"

#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/UserPromptStatus.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Invariant.h"

#include <algorithm>
#include <limits>

namespace Kestrix::Util::Prompt
{

bool ThresholdUserPrompt::EvaluateConditions()
{
    if (!IsValidPlatform())
        return false;
    const bool fast = thresholdServices_.debugSettings.FastPrompts;
    const double factor = fast ? FastPromptsFactor : 1.0;
    // Without prompt data IsValidPlatform has already returned false, so there is a definition
    // here.
    const SaveData::UserPromptData& data = *PromptData();
    const PromptType_t type = PromptType();
    SaveData::ISaveManager& saves = services().saveData;
    SaveData::UserPromptStatus& status = Status();

    const int value = GetThresholdValue();
    const int count = status.GetPromptCount(type);
    const int last = status.GetAskThreshold(type);
    // The shift halves and rounds down: 5 becomes 2.
    const int initial = fast ? data.initialThreshold >> 1 : data.initialThreshold;

    const Engine::DateTime now = thresholdServices_.timeProvider.Now();
    const auto& session = thresholdServices_.playerSession;
    // The smaller gap belongs to the more recent advert.
    const double adGap = std::min((now - session.LastInterstitialTime()).TotalSeconds(),
                                  (now - session.LastRewardedAdWatchedTime()).TotalSeconds());
    if (adGap < MinSecondsAfterAdvert)
        return false;
    // LastPromptTime is shared by all prompts. Fast prompts cut the two hours to 12 minutes.
    if ((now - saves.Settings().LastPromptTime).TotalHours() < HoursBetweenPrompts * factor)
        return false;
    const float sessionSeconds = thresholdServices_.timeProvider.GameTime() - session.SessionStartTime();
    if (data.mustBeDeepIntoSession &&
        !(sessionSeconds > MinSessionSecondsBeforeConsideredLong * static_cast<float>(factor)))
        return false;
    if (data.mustBeEarlyInSession && !(sessionSeconds < MaxSessionSecondsConsideredEarly))
        return false;

    // The maximum stands for never. With initial 5 and repeat 3, a first showing at value 7 puts
    // the next at 7 + 3 = 10. maxRepeatCount includes the first showing.
    int threshold = std::numeric_limits<int>::max();
    if (!status.HasDonePromptAction(type))
    {
        if (count == 0)
            threshold = initial;
        else if (count < data.maxRepeatCount)
            threshold = std::max(last, initial) + data.repeatThreshold;
    }
    if (value < threshold || saves.PlayerData().TutorialActive)
        return false;

    saves.Settings().LastPromptTime = now;
    // Stores the value reached, not the threshold, so a large jump does not trigger repeats in a
    // row.
    status.SetAskThreshold(type, value);
    status.SetAskSession(type, session.SessionGuid());
    saves.RequestSaveSettings();
    Engine::Debug::Log("Prompt across threshold because value " + Engine::Invariant::ToString(value) +
                       " is over the threshold " + Engine::Invariant::ToString(threshold) + " (x" +
                       Engine::Invariant::ToString(count) + ")");
    return true;
}

int ThresholdUserPrompt::ExperienceLevel() const
{
    return services().saveData.PlayerData().ExperienceLevel;
}

} // namespace Kestrix::Util::Prompt
