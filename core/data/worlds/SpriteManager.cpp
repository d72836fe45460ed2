/*
 * Announces the sprite set at start only if there is one; a direct UpdateSpriteSet announces even
 * null.
 */
#include "core/data/worlds/SpriteManager.h"

namespace Kestrix::Util
{

void SpriteManager::Start()
{
    if (CurrentSpriteSet)
        UpdateSpriteSet();
}

void SpriteManager::UpdateSpriteSet()
{
    if (!spriteSetChanged_.Empty())
        spriteSetChanged_.Invoke(CurrentSpriteSet.get());
}

} // namespace Kestrix::Util
