/*
 * Finds the Text afresh on each update and fills it from Lookup; without a Text it logs and
 * returns before Lookup runs.
 */
#include "platform/ui/LocalizedTextBase.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Engine::UI
{

void LocalizedTextBase::UpdateText()
{
    Text* label = GetComponent<Text>();
    if (label == nullptr)
    {
        Debug::LogError("No Text beside the localised text on '" + gameObject().name() + "'");
        return;
    }
    label->SetText(Lookup(token_));
}

} // namespace Engine::UI
