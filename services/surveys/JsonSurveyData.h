#pragma once

#include "core/util/localization/Language.h"
#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Random;
}

namespace Kestrix::SaveData
{
class IPlayerSettings;
}

// The remote survey list (plain JSON, an array of surveys, members under their own names; enum
// members by name or number; absent members keep their defaults) and its preparation for one
// player: the questions the player's progress allows, shuffled when asked, with the text tokens
// filled in.
namespace Kestrix::Data
{

enum class JsonSurveyQuestionType
{
    Radio = 0,
};
KX_ENUM(JsonSurveyQuestionType, "Kestrix.Data.JsonSurveyQuestionType", Radio)

enum class JsonSurveyAnswerType
{
    Text = 0,
    Input = 1,
};
KX_ENUM(JsonSurveyAnswerType, "Kestrix.Data.JsonSurveyAnswerType", Text, Input)

// Minimums the player's records must reach; 0 is always met.
struct JsonSurveyRequirements
{
    int xpLevel = 0;       // the current world's experience level
    int purchaseCount = 0; // real-money purchases
    int offerBuy = 0;      // offers bought
    int adsWatched = 0;    // rewarded adverts watched

    int XpLevel() const { return xpLevel; }
    int PurchaseCount() const { return purchaseCount; }
    int OfferBuy() const { return offerBuy; }
    int AdsWatched() const { return adsWatched; }
    bool ConditionsMet(const SaveData::IPlayerSettings& saveData) const;
};
KX_JSON_RECORD(JsonSurveyRequirements, "", xpLevel, purchaseCount, offerBuy, adsWatched)

struct JsonSurveyAnswer
{
    std::string text;
    std::string iconUrl;
    JsonSurveyAnswerType type = JsonSurveyAnswerType::Text;
    // The answer the player gave (a free text for an Input answer).
    std::string AnswerText;

    const std::string& Text() const { return text; }
    const std::string& IconUrl() const { return iconUrl; }
    JsonSurveyAnswerType Type() const { return type; }
};
KX_JSON_RECORD(JsonSurveyAnswer, "", text, iconUrl, type)

class JsonSurveyQuestion
{
public:
    JsonSurveyQuestion() = default;
    JsonSurveyQuestion(JsonSurveyQuestion&&) = default;
    JsonSurveyQuestion& operator=(JsonSurveyQuestion&&) = default;

    std::string headerImageUrl;
    std::string text;
    JsonSurveyQuestionType type = JsonSurveyQuestionType::Radio;
    bool randomizeAnswerOrder = false;
    std::optional<JsonSurveyRequirements> requirements;
    std::optional<std::vector<JsonSurveyAnswer>> answers;

    const std::string& HeaderImageUrl() const { return headerImageUrl; }
    const std::string& Text() const { return text; }
    JsonSurveyQuestionType Type() const { return type; }
    bool RandomizeAnswerOrder() const { return randomizeAnswerOrder; }
    const std::optional<JsonSurveyRequirements>& Requirements() const { return requirements; }

    // The answers in display order, once prepared.
    const std::vector<JsonSurveyAnswer*>& Answers() const { return Answers_; }
    JsonSurveyAnswer* ChosenAnswer = nullptr;

private:
    friend class JsonSurveyData;
    std::vector<JsonSurveyAnswer*> Answers_;
};
KX_JSON_RECORD(JsonSurveyQuestion, "", headerImageUrl, text, type, randomizeAnswerOrder, requirements, answers)

// One survey. Prepared surveys point into their own questions and answers, so they are moved,
// never copied.
class JsonSurveyData
{
public:
    JsonSurveyData() = default;
    JsonSurveyData(JsonSurveyData&&) = default;
    JsonSurveyData& operator=(JsonSurveyData&&) = default;

    int priority = 0;
    std::string surveyId;
    int gemRewardPerQuestion = 0;
    int gemRewardFixed = 0;
    std::string headerImageUrl;
    std::string iconImageUrl;
    float availabilityInHours = 0.0f;
    Localization::Language targetLanguage = Localization::Language::Auto;
    std::string header;
    std::string footer;
    bool randomizeQuestionOrder = false;
    std::string redirect;
    std::optional<JsonSurveyRequirements> requirements;
    std::optional<std::vector<JsonSurveyQuestion>> questions;

    int Priority() const { return priority; }
    const std::string& SurveyId() const { return surveyId; }
    const std::string& HeaderImageUrl() const { return headerImageUrl; }
    const std::string& IconImageUrl() const { return iconImageUrl; }
    float AvailabilityInHours() const { return availabilityInHours; }
    Localization::Language TargetLanguage() const { return targetLanguage; }
    const std::string& Header() const { return header; }
    const std::string& Footer() const { return footer; }
    bool RandomizeQuestionOrder() const { return randomizeQuestionOrder; }
    const std::string& Redirect() const { return redirect; }
    const std::optional<JsonSurveyRequirements>& Requirements() const { return requirements; }

    // The fixed reward when above 0, else the reward per question times the player's questions.
    int GemReward() const;
    // The player's questions in their order, once prepared.
    const std::vector<JsonSurveyQuestion*>& Questions() const { return Questions_; }

    // Keeps the questions whose requirements the player meets, shuffles them (and the fixed
    // answers of each) when asked, puts the free-text answers last and fills the text tokens.
    // Throws std::invalid_argument for a question without answers.
    void RandomizeIfNeeded(const SaveData::IPlayerSettings& saveData, Engine::Random& random);

private:
    std::vector<JsonSurveyQuestion*> Questions_;
};
KX_JSON_RECORD(JsonSurveyData, "", priority, surveyId, gemRewardPerQuestion, gemRewardFixed, headerImageUrl,
               iconImageUrl, availabilityInHours, targetLanguage, header, footer, randomizeQuestionOrder, redirect,
               requirements, questions)

} // namespace Kestrix::Data
