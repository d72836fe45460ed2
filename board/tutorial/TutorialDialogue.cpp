/*
 * Gives a dialogue box its variant's look, once. InjectFrom leads to Construct, which fills
 * services_; until then Start returns without setting applied_, so a later call can still do the
 * work.
 */
#include "board/tutorial/TutorialDialogue.h"

#include "board/hud/CommonUISprites.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/LocalizedText.h"
#include "platform/di/Container.h"
#include "platform//engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Zoravel::Tutorial
{

void TutorialDialogue::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void TutorialDialogue::Start()
{
    if (applied_ || !services_)
        return;
    applied_ = true;
    const int variant = services_->serverSettings.TutorialVariant();
    // Kept before the token is replaced, so OriginalToken() still gives the authored one and the
    // prefix is added to that.
    if (DialogueText)
        originalToken_ = DialogueText->stringToken();
    if (DialogueBackground)
    {
        DialogueBackground->SetSprite(variant < 0 ? services_->sprites.GenericDialogueFrame
                                                  : services_->sprites.ChooseTarnwickFrame);
        DialogueBackground->SetType(Engine::UI::Image::Type::Sliced);
    }
    // With two characters, variant 1 shows the second, while variant 2 or -1 hides both.
    for (std::size_t i = 0; i < TutorialCharacters.size(); ++i)
        if (TutorialCharacters[i])
            TutorialCharacters[i]->SetActive(variant >= 0 && static_cast<std::size_t>(variant) == i);
    if (variant >= 0 && DialogueText)
    {
        DialogueText->SetStringToken(VariantPrefix + originalToken_);
        DialogueText->UpdateText();
    }
}

} // namespace Zoravel::Tutorial
