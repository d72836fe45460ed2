/*
 * Builds the list of questions a player will see from the survey data. RandomizeIfNeeded keeps the
 * questions whose requirements the player meets, may shuffle them and their answers, and fills the
 * counts and rewards into the texts in place. Its results are pointers into the survey's own
 * questions and answers, so those vectors must not be resized while the results are in use.
 */
#include "services/surveys/JsonSurveyData.h"

#include "core/save/IPlayerSettings.h"
#include "platform/runtime/Random.h"

#include <stdexcept>
#include <string_view>
#include <utility>

namespace Kestrix::Data
{
namespace
{

constexpr std::string_view NumQuestionsToken = "#QTotal#";
constexpr std::string_view QuestionNumberToken = "#Q#";
constexpr std::string_view GemRewardToken = "#Gems#";

// The search resumes behind the inserted value, so a value that contained the token could not loop
// forever.
void Replace(std::string& text, std::string_view token, const std::string& value)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// For i from 0 to n-2, swaps entry i with one chosen from i to n-1.
template <class T>
void Shuffle(std::vector<T>& items, Engine::Random& random)
{
    // Comparing i + 1 with the size lets an empty list end at once; size - 1 would wrap round to a
    // huge number.
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
    {
        const auto j = static_cast<std::size_t>(random.Range(static_cast<int>(i), static_cast<int>(items.size())));
        std::swap(items[i], items[j]);
    }
}

} // namespace

bool JsonSurveyRequirements::ConditionsMet(const SaveData::IPlayerSettings& saveData) const
{
    // A world without a stored level counts as level 0. The player must reach all four minimums.
    const auto level = saveData.ExperienceLevel.find(saveData.CurrentWorld());
    const int xp = level == saveData.ExperienceLevel.end() ? 0 : level->second;
    return xp >= xpLevel && saveData.MTXCount >= purchaseCount &&
           static_cast<int>(saveData.PurchasedOfferIds.size()) >= offerBuy && saveData.AdRewardedCount >= adsWatched;
}

int JsonSurveyData::GemReward() const
{
    // Uses the filtered list, so RandomizeIfNeeded must have filled it first: with no fixed
    // reward, 5 per question and 3 questions left give 15.
    return gemRewardFixed > 0 ? gemRewardFixed : gemRewardPerQuestion * static_cast<int>(Questions_.size());
}

void JsonSurveyData::RandomizeIfNeeded(const SaveData::IPlayerSettings& saveData, Engine::Random& random)
{
    Questions_.clear();
    if (!questions)
        return;
    for (JsonSurveyQuestion& question : *questions)
        if (!question.requirements || question.requirements->ConditionsMet(saveData))
            Questions_.push_back(&question);
    if (randomizeQuestionOrder)
        Shuffle(Questions_, random);

    const std::string total = std::to_string(Questions_.size());
    const std::string gems = std::to_string(GemReward());
    for (std::string* text : {&header, &footer})
    {
        Replace(*text, NumQuestionsToken, total);
        Replace(*text, GemRewardToken, gems);
    }
    for (std::size_t i = 0; i < Questions_.size(); ++i)
    {
        JsonSurveyQuestion& question = *Questions_[i];
        if (!question.answers)
            throw std::invalid_argument("The survey " + surveyId + " has a question without answers");
        question.Answers_.clear();
        // Input answers are kept apart so that the shuffle moves only text answers; they are then
        // appended in their original order.
        std::vector<JsonSurveyAnswer*> inputs;
        for (JsonSurveyAnswer& answer : *question.answers)
        {
            if (answer.type == JsonSurveyAnswerType::Text)
                question.Answers_.push_back(&answer);
            else if (answer.type == JsonSurveyAnswerType::Input)
                inputs.push_back(&answer);
        }
        if (question.randomizeAnswerOrder)
            Shuffle(question.Answers_, random);
        question.Answers_.insert(question.Answers_.end(), inputs.begin(), inputs.end());
        // Numbering follows the shuffled order, so the first question shown gets 1.
        Replace(question.text, QuestionNumberToken, std::to_string(i + 1));
        Replace(question.text, NumQuestionsToken, total);
        Replace(question.text, GemRewardToken, gems);
    }
}

} // namespace Kestrix::Data
