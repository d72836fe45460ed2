#include "board/hud/BackgroundCloudAnimation.h"

#include "platform/render/SpriteRenderer.h"

namespace Zoravel::Animation
{

namespace
{
constexpr const char* MainTexture = "_MainTex";
}

void BackgroundCloudAnimation::Awake()
{
    Drift();
}

void BackgroundCloudAnimation::Update()
{
    Drift();
}

void BackgroundCloudAnimation::Drift()
{
    // A step per frame, not per second: the drift follows the frame rate, as the art was tuned.
    frontOffset.x += frontSpeed;
    backOffset.x += backSpeed;
    if (frontCloudMaterial)
        frontCloudMaterial->material().SetTextureOffset(MainTexture, frontOffset);
    if (backCloudMaterial)
        backCloudMaterial->material().SetTextureOffset(MainTexture, backOffset);
}

} // namespace Zoravel::Animation
