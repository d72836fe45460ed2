/*
 * Finds repeated prompt types in one pass over the entries, without changing or rejecting them.
 */
#include "services/prompts/UserPromptSettings.h"

#include "platform/engine/Debug.h"

#include <set>

namespace Kestrix::Data
{

void UserPromptSettings::Validate() const
{
    std::set<Util::UserPrompt::UserPromptType> seen;
    // Holds the types already logged: three Rating entries fail the first insert twice but give
    // one error.
    std::set<Util::UserPrompt::UserPromptType> reported;
    for (const SaveData::UserPromptData& prompt : Prompts)
        if (!seen.insert(prompt.promptType).second && reported.insert(prompt.promptType).second)
            Engine::Debug::LogError("User Prompt Data misconfigured: type " + Engine::EnumToString(prompt.promptType) +
                                    " is used multiple times");
}

} // namespace Kestrix::Data
