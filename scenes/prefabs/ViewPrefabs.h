#pragma once

namespace Engine
{
class GameObject;
}

namespace Zoravel::Scenes
{

// The templates of the shared dialogs and the generic side tab, by their resource paths.
void BuildPopupDialog(Engine::GameObject& root);   // "Prefabs/pnlPopupDialog"
void BuildQuestionPopup(Engine::GameObject& root); // "Prefabs/pnlQuestionPopup"
void BuildUserPrompt(Engine::GameObject& root);    // "Prefabs/pnlUserPrompt"
void BuildGenericTab(Engine::GameObject& root);    // "Prefabs/Tabs/GenericTab"

} // namespace Zoravel::Scenes
