#pragma once

namespace Kestrix::Util::Prompt
{

// One prompt of the scheduler.
class IUserPromptAction
{
public:
    virtual ~IUserPromptAction() = default;

    virtual int Priority() const = 0;
    virtual void ShowPromptIfNeeded() = 0;
    // Finds the prompt's definition; called once when the scene starts.
    virtual void Initialize() = 0;
};

} // namespace Kestrix::Util::Prompt
