#pragma once

namespace Engine
{
class GameObject;
}

namespace Zoravel::Scenes
{

// The templates of the shared dialogs, the generic side tab and the save picker's row, by their
// resource paths.
void BuildPopupDialog(Engine::GameObject& root);   // "Prefabs/pnlPopupDialog"
void BuildQuestionPopup(Engine::GameObject& root); // "Prefabs/pnlQuestionPopup"
void BuildUserPrompt(Engine::GameObject& root);    // "Prefabs/pnlUserPrompt"
void BuildGenericTab(Engine::GameObject& root);    // "Prefabs/Tabs/GenericTab"
void BuildSaveItem(Engine::GameObject& root);      // "Prefabs/pnlSaveItem"

} // namespace Zoravel::Scenes
