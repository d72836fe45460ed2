/*
 * Fills the shared sprite template by adding the holder component to the given root and looking up
 * its icons by name.
 */
#include "board/hud/CommonUISprites.h"

#include "core/views/IconSprite.h"
#include "platform/engine/GameObject.h"

namespace Zoravel::Views
{

void CommonUISprites::BuildTemplate(Engine::GameObject& root)
{
    using Kestrix::Views::IconSprite;
    auto& sprites = root.AddComponent<CommonUISprites>();
    sprites.Gem = IconSprite("Gem");
    sprites.Heart = IconSprite("Heart");
    sprites.Star = IconSprite("Star");
    sprites.BunchOfHearts = IconSprite("BunchOfHearts");
    sprites.BunchOfStars = IconSprite("BunchOfStars");
    sprites.BunchOfGems = IconSprite("BunchOfGems");
    sprites.ChooseTarnwickFrame = IconSprite("ChooseTarnwickFrame");
    sprites.GenericDialogueFrame = IconSprite("GenericDialogueFrame");
    sprites.FailureCharacterIcon = IconSprite("FailureCharacterIcon");
    sprites.Bundle = IconSprite("Bundle");
    // Unlike the fields above, this holds a path to a prefab rather than a sprite, so nothing is
    // looked up for it here.
    sprites.AdWatchForPlatformPrefab = "Prefabs/FreePlatformButton";
}

} // namespace Zoravel::Views
