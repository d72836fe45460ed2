/*
 * Declares a world's card and what it remembers between draws: its services, the world's record,
 * the last price drawn and the running offer. The owner makes a card through the factory, calls
 * Configure to draw it and again after the save changes, and listens to OnGemBuyClick to carry out
 * purchases. An offer runs from EnableOfferBanner to DisableOfferBanner, independent of the
 * drawing. The template's references may be empty, and the drawing code tests them before use.
 */
#pragma once

#include "board/worlds/WorldSelectorProgressItemView.h"
#include "core/data/WorldId.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/timer/Timer.h"

#include <functional>
#include <optional>

namespace Engine
{
// Forward declarations are enough, as the header names these types only through references,
// pointers and Ref.
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrix::Data
{
struct PackData;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Store
{
class ICatalogItem;
class IPurchaseUpgradeCommand;
} // namespace Kestrix::Store

namespace Kestrix::Util
{
class IServerSettings;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Zoravel::Badge
{
struct BadgeDataSet;
}

namespace Zoravel::Data
{
struct WorldData;
struct WorldSet;
} // namespace Zoravel::Data

namespace Zoravel::Game
{
class ISwitchBiomeCommand;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Timers
{
class TimerManager;
}

namespace Zoravel::WorldUnlock
{
class IActiveWorldUnlockStrategy;
class IWorldUnlockGemCostCalculator;
} // namespace Zoravel::WorldUnlock

namespace Zoravel::Views
{

class IBadgeItemViewFactory;
class WorldSelectorView;

// One world's card in the world selector, made from "Prefabs/pnlWorldSelectorItem": coming soon,
// unlocked (enter it), being unlocked (its progress and a gem price), purchasable, or locked; and
// the timed gem-pack offer while the world is being unlocked.
class WorldSelectorItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlWorldSelectorItem";
    // Tint for the background and border of a greyed card: 60 percent brightness keeps the frame
    // visible.
    static constexpr Engine::Color LockedColor{0.6f, 0.6f, 0.6f, 1.0f};
    // Tint for the door, animal and banner: at 15 percent little more than their outlines remain.
    static constexpr Engine::Color DarkLockedColor{0.15f, 0.15f, 0.15f, 1.0f};

    // The caller supplies only the world; the services come from the container.
    struct Factory final : Di::Factory<WorldSelectorItemView, const Data::WorldData*>
    {
    };

    // Holds references only, so copying it copies no service, and each of them has to outlive the
    // card. The members must stay in the same order as the types listed in InjectConstruct.
    struct Services
    {
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        Kestrix::SaveData::ISaveManager& saveManager;
        Game::ISwitchBiomeCommand& switchCommand;
        SessionData::IPlayerSessionData& sessionData;
        // The way back to the owner: the card hides it on enter and tells it when the offer has
        // run out.
        WorldSelectorView& selector;
        // Source of the initial price, against which a sale is measured.
        const WorldUnlock::IWorldUnlockGemCostCalculator& gemCosts;
        // The rule is fetched from here at each use and may be null, so it is not kept in a
        // member.
        WorldUnlock::IActiveWorldUnlockStrategy& unlockStrategy;
        WorldSelectorProgressMPItemView::Factory& mergePointPanels;
        WorldSelectorProgressXPItemView::Factory& experiencePanels;
        const Kestrix::Util::IServerSettings& serverSettings;
        const Kestrix::Util::NumberFormatter& numberFormatter;
        // The definitions a held badge must match by world and type before it gets a view.
        const Badge::BadgeDataSet& badges;
        IBadgeItemViewFactory& badgeViews;
        // Turns the id of a required world into a name for the lock message.
        const Data::WorldSet& worlds;
        Kestrix::Store::IPurchaseUpgradeCommand& purchaseCommand;
        Timers::TimerManager& timers;
    };
    using InjectConstruct =
        Di::Deps<const Kestrix::Localization::ILocalizedTextProvider&, Kestrix::SaveData::ISaveManager&,
                 Game::ISwitchBiomeCommand&, SessionData::IPlayerSessionData&, WorldSelectorView&,
                 const WorldUnlock::IWorldUnlockGemCostCalculator&, WorldUnlock::IActiveWorldUnlockStrategy&,
                 WorldSelectorProgressMPItemView::Factory&, WorldSelectorProgressXPItemView::Factory&,
                 const Kestrix::Util::IServerSettings&, const Kestrix::Util::NumberFormatter&,
                 const Badge::BadgeDataSet&, IBadgeItemViewFactory&, const Data::WorldSet&,
                 Kestrix::Store::IPurchaseUpgradeCommand&, Timers::TimerManager&>;
    void Construct(Services services, const Data::WorldData* world);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> name;
    Engine::Ref<Engine::UI::Text> gemPrice;
    Engine::Ref<Engine::UI::Text> saleBadgeText;
    Engine::Ref<Engine::UI::Text> comingSoonText;
    Engine::Ref<Engine::UI::Text> eventText;
    // Text such as "5/30", with the saved level plus one in front.
    Engine::Ref<Engine::UI::Text> crittersDiscovered;
    Engine::Ref<Engine::UI::Text> experienceLevel;
    Engine::Ref<Engine::UI::Image> door;
    Engine::Ref<Engine::UI::Image> animal;
    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<Engine::UI::Image> border;
    Engine::Ref<Engine::UI::Image> banner;
    Engine::Ref<Engine::UI::Text> bannerText;
    // Appears only under the experience-level rule.
    Engine::Ref<Engine::UI::Image> lockImage;
    Engine::Ref<Engine::UI::Button> enterButton;
    Engine::Ref<Engine::UI::Text> enterButtonText;
    Engine::Ref<Engine::UI::Button> getNowButton;
    Engine::Ref<Engine::UI::Text> getNowButtonText;
    Engine::Ref<Engine::GameObject> saleBadge;
    // Also shown for a purchasable world the player does not own, then with the enter button off.
    Engine::Ref<Engine::GameObject> pnlUnlocked;
    Engine::Ref<Engine::GameObject> pnlDoorLock;
    Engine::Ref<Engine::GameObject> pnlNoProgress;
    Engine::Ref<Engine::GameObject> pnlComingSoon;
    Engine::Ref<Engine::GameObject> pnlProgress;
    // Emptied and refilled by ShowProgressPanel, so nothing permanent may be placed under it.
    Engine::Ref<Engine::Transform> pnlProgressContainer;
    Engine::Ref<Engine::GameObject> pnlWorldProgress;
    Engine::Ref<Engine::GameObject> pnlLockedMessage;
    Engine::Ref<Engine::UI::Text> lockedMessageText;
    // Its children are cleared on each draw of an unlocked world, so it must hold badges only.
    Engine::Ref<Engine::Transform> badgeParent;
    // The offer banner.
    Engine::Ref<Engine::GameObject> purhcaseOfferBanner;
    Engine::Ref<Engine::UI::Button> btnPurhcaseOffer;
    // Shows the doubled amount, pack and bonus together.
    Engine::Ref<Engine::UI::Text> txtOfferAmount;
    Engine::Ref<Engine::UI::Text> txtOfferDescriptionText;
    Engine::Ref<Engine::UI::Text> txtOfferPrice;
    Engine::Ref<Engine::UI::Text> txtOrigPrice;
    Engine::Ref<Engine::UI::Text> txtOfferTimeRemaining;

    // Dereferences without a test, so it may be called only after Construct was given a world.
    const Data::WorldData& world() const { return *world_; }
    Engine::UI::Text* Title() const;
    // Zero until a buy button has been set up; afterwards the price last drawn.
    int currentGemPrice() const { return currentGemPrice_; }

    // Draws the card from the records and the rule in force.
    void Configure();
    void OnClick();
    void GetNowButtonOnClick();
    // Carries the world and the price shown at the time of the click.
    Engine::Sink<Game::WorldId, int> OnGemBuyClick() { return gemBuyClick_; }

    void EnableOfferBanner(const Kestrix::Store::ICatalogItem& purhcaseItem, const Kestrix::Data::PackData& purchaseData,
                           std::function<void()> bonusComplete);
    // May be called when no offer is running.
    void DisableOfferBanner();
    void UpdateOfferTime();
    // Null while the card has no offer.
    const Kestrix::Store::ICatalogItem* specialOfferItem() const { return specialOfferItem_; }

protected:
    void OnDestroy() override;

private:
    bool TutorialComplete() const;
    void SetGreyed(bool greyed);
    void ShowLockImage(bool asked);
    void ShowEnterButton();
    void RemoveEnterClick();
    void ShowWorldProgress();
    void ShowProgressPanel();
    void ConfigureBuyButton(int cost);
    void ShowLockMessage();

    // Empty until Construct runs; a struct of references cannot be made without its targets, hence
    // the optional.
    std::optional<Services> services_;
    // Not owned; the record belongs to the world data.
    const Data::WorldData* world_ = nullptr;
    int currentGemPrice_ = 0;
    Engine::Event<Game::WorldId, int> gemBuyClick_;
    Engine::ScopedConnection enterClick_;
    Engine::ScopedConnection getNowClick_;
    Engine::ScopedConnection offerClick_;
    // Not owned. It also serves as the flag for a running offer: Configure and UpdateOfferTime
    // test it for null.
    const Kestrix::Store::ICatalogItem* specialOfferItem_ = nullptr;
    // Runs only with the banner; cancelled when the banner is disabled and when the card is
    // destroyed.
    Timers::Timer updateTimer_;
};

} // namespace Zoravel::Views
