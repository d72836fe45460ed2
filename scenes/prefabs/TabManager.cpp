/*
 * Creates the side-tab manager on an object spread over the camera canvas and fills its registry.
 * Each entry ties a tab's id to its icon, its side and its number within that side, followed by a
 * name and the notification types that concern it, either of which may be left empty.
 */
#include "core/data/NotificationType.h"
#include "core/views/IconSprite.h"
#include "core/views/tabs/TabInfo.h"
#include "core/views/tabs/TabManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scenes/prefabs/ViewPrefabs.h"

namespace Zoravel::Scenes
{

void BuildTabManager(Engine::GameObject& cameraCanvas)
{
    Engine::GameObject& object = Engine::UI::RectTransform::Create(cameraCanvas, "TabManager").gameObject();
    auto& rect = Engine::UI::RectTransform::Of(object);
    // Anchors at opposite corners with a zero size delta make the rect follow its parent's size on
    // any screen.
    rect.SetAnchors(Engine::Vector2::zero(), Engine::Vector2::one());
    rect.SetSizeDelta(Engine::Vector2::zero());
    auto& manager = object.AddComponent<Kestrix::Views::TabManager>();
    using Kestrix::Views::TabId;
    using Kestrix::Views::TabPos;
    // The entries need not stand in column order, since each carries its side and number. The
    // assignment replaces the whole registry, so a new tab belongs in this list.
    manager.TabRegistry = {
        {TabId::MegaDrop, std::make_shared<const Engine::Sprite>("tab_mega_drop", Engine::Vector2{56, 56}, 1.0f),
         TabPos::Left, 2, "MegaBundleTab", {}},
        {TabId::Referral, {}, TabPos::Right, 5, "ReferralTab", {Kestrix::Data::NotificationType::Referral}},
        {TabId::Survey, {}, TabPos::Right, 8, "", {}},
        {TabId::DailyDelivery, Kestrix::Views::IconSprite("tab_daily_delivery"), TabPos::Left, 2, "", {}},
        {TabId::UpgradeTrial, {}, TabPos::Left, 4, "", {}},
        {TabId::StarterPack, Kestrix::Views::IconSprite("tab_starter_pack"), TabPos::Left, 1, "", {}},
        {TabId::DynamicPack, Kestrix::Views::IconSprite("tab_special_offer"), TabPos::Left, 3, "", {}},
        // Last in their columns: coming and going daily, they move no other tab.
        {TabId::RewardCalendar, {}, TabPos::Left, 9, "", {}},
        {TabId::PartyPass, Kestrix::Views::IconSprite("tab_party_pass"), TabPos::Right, 9, "", {}},
    };
}

} // namespace Zoravel::Scenes
