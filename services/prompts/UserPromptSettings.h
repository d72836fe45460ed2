#pragma once

#include "core/data/UserPromptType.h"
#include "platform/json/Describe.h"
#include "platform/runtime/Enum.h"

#include <string>
#include <vector>

namespace Kestrix::SaveData
{

// Where a prompt may show.
enum class UserPromptPlatform
{
    All = 0,
    Android = 1,
    iOS = 2,
};
KX_ENUM(UserPromptPlatform, "Kestrix.SaveData.UserPromptPlatform", All, Android, iOS)

// One prompt of the definitions asset: when it shows and what it says.
struct UserPromptData
{
    int priority = 0; // smaller comes first
    Util::UserPrompt::UserPromptType promptType = Util::UserPrompt::UserPromptType::Rating;
    UserPromptPlatform platform = UserPromptPlatform::All;
    bool thresholdIsAnimalUnlock = false; // read by no prompt
    int initialThreshold = 0;
    int repeatThreshold = 0;
    int maxRepeatCount = 0;
    std::string icon; // a sprite id
    std::string titleTextKey;
    std::string bodyTextKey;
    bool mustBeDeepIntoSession = false;
    bool mustBeEarlyInSession = false;

    bool operator==(const UserPromptData&) const = default;
};
KX_JSON_RECORD(UserPromptData, "", priority, promptType, platform, thresholdIsAnimalUnlock, initialThreshold,
               repeatThreshold, maxRepeatCount, icon, titleTextKey, bodyTextKey, mustBeDeepIntoSession,
               mustBeEarlyInSession)

} // namespace Kestrix::SaveData

namespace Kestrix::Data
{

// The prompt definitions, as the prompts read them.
class IUserPromptSettings
{
public:
    virtual ~IUserPromptSettings() = default;
    virtual const std::vector<SaveData::UserPromptData>& GetPrompts() const = 0;
    // Logs each prompt type used by more than one entry (the last of them is the one in force).
    virtual void Validate() const = 0;
};

// The data asset "Data/UserPrompts/UserPromptSettings".
class UserPromptSettings final : public IUserPromptSettings
{
public:
    static constexpr const char* ResourcePath = "Data/UserPrompts/UserPromptSettings";

    std::vector<SaveData::UserPromptData> Prompts;

    const std::vector<SaveData::UserPromptData>& GetPrompts() const override { return Prompts; }
    void Validate() const override;

    bool operator==(const UserPromptSettings&) const = default;
};
KX_JSON_RECORD(UserPromptSettings, "", Prompts)

} // namespace Kestrix::Data
