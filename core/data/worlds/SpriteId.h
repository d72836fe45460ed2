/*
 * Gives each re-skinnable art slot an identity, which a SpriteValue pairs with a world and
 * SpriteSet::GetSprite matches on.
 */
#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Data
{

// The shared art slots that a sprite set can re-skin per world.
enum class SpriteId
{
    // Also the slot of a default-constructed SpriteValue, so an entry made without an Id counts as
    // a background one.
    Background = 0,
    LeavesPlatform = 1,
    CloudPlatform = 2,
    Nest = 3,
    Branch = 4,
    TreeHole = 5,
    Swing = 6,
    DayStartingWorld = 7,
    FlowerbedPlatform = 8,
    SunflowerPlatform = 9,
    SunflowerStem = 10,
    LilyPadPlatform = 11,
    Throne = 12,
    SurpriseViewPanel = 13,
    SurpriseViewCloseButton = 14,
    WelcomeBackPanel = 15,
    WelcomeBackCloseButton = 16,
    Butterfly = 17,
    ButterflyUIBar = 18,
    BundleLandingEffect = 19,
    Bundle = 20,
    FreeBundle = 21,
    Gift = 22,
    GiftUpgraded1 = 23,
    GiftUpgraded2 = 24,
    SpecialDelivery = 25,
    TappedBundle = 26,
    NewCritterBundle = 27,
};
// The macro takes its own list of enumerators, so a slot added, renamed or removed above has to be
// changed here as well.
KX_ENUM(SpriteId, "Kestrix.Data.SpriteId", Background, LeavesPlatform, CloudPlatform, Nest, Branch, TreeHole,
        Swing, DayStartingWorld, FlowerbedPlatform, SunflowerPlatform, SunflowerStem, LilyPadPlatform, Throne,
        SurpriseViewPanel, SurpriseViewCloseButton, WelcomeBackPanel, WelcomeBackCloseButton, Butterfly,
        ButterflyUIBar, BundleLandingEffect, Bundle, FreeBundle, Gift, GiftUpgraded1, GiftUpgraded2,
        SpecialDelivery, TappedBundle, NewCritterBundle)

} // namespace Kestrix::Data
