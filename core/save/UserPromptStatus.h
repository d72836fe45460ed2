#pragma once

#include "core/data/UserPromptType.h"
#include "platform/json/Describe.h"
#include "platform/runtime/Guid.h"

#include <map>

namespace Kestrix::SaveData
{

// The per-prompt counters of the user prompts. The tables are the prompts' own; they are stored
// all the same.
class UserPromptStatus
{
public:
    using PromptType = Util::UserPrompt::UserPromptType;

    bool operator==(const UserPromptStatus&) const = default;

private:
    friend constexpr auto KxJsonRecord(const UserPromptStatus*);

    std::map<PromptType, bool> ShownSystemPrompt;
    std::map<PromptType, int> AskCount;
    std::map<PromptType, int> AskThreshold;
    std::map<PromptType, Engine::Guid> AskSession;
};

constexpr auto KxJsonRecord(const UserPromptStatus*)
{
    return Json::Record<UserPromptStatus>(
        "Kestrix.SaveData.UserPromptStatus",
        Json::Field("ShownSystemPrompt", &UserPromptStatus::ShownSystemPrompt),
        Json::Field("AskCount", &UserPromptStatus::AskCount),
        Json::Field("AskThreshold", &UserPromptStatus::AskThreshold),
        Json::Field("AskSession", &UserPromptStatus::AskSession));
}

} // namespace Kestrix::SaveData
