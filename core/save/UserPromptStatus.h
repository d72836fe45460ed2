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

    // The player said yes to the prompt.
    bool HasDonePromptAction(PromptType type) const { return Find(ShownSystemPrompt, type, false); }
    void DidPromptAction(PromptType type) { ShownSystemPrompt[type] = true; }
    // How often the prompt was shown.
    int GetPromptCount(PromptType type) const { return Find(AskCount, type, 0); }
    void IncrementPromptCount(PromptType type) { ++AskCount[type]; }
    // The game value at the prompt's last showing.
    int GetAskThreshold(PromptType type) const { return Find(AskThreshold, type, 0); }
    void SetAskThreshold(PromptType type, int value) { AskThreshold[type] = value; }
    // The session of the prompt's last showing; the empty id when none.
    Engine::Guid GetAskSession(PromptType type) const { return Find(AskSession, type, Engine::Guid()); }
    void SetAskSession(PromptType type, Engine::Guid session) { AskSession[type] = session; }

    bool operator==(const UserPromptStatus&) const = default;

private:
    friend constexpr auto KxJsonRecord(const UserPromptStatus*);

    template <class Value>
    static Value Find(const std::map<PromptType, Value>& table, PromptType type, Value absent)
    {
        const auto found = table.find(type);
        return found != table.end() ? found->second : absent;
    }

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
