/*
 * Fills a card's progress panel from the unlock rule in force. Construct stores the services and
 * the world, and Start then calls the virtual Fill: the base sets the bar, and the experience
 * panel runs that first before adding its text, level and door. The values are read once at the
 * start, so the card shows later progress by making a new panel.
 */
#include "board/worlds/WorldSelectorProgressItemView.h"

#include "board/worldunlock/IActiveWorldUnlockStrategy.h"
#include "board/worldunlock/IWorldUnlockStrategy.h"
#include "core/data/worlds/WorldData.h"
#include "core/data/worlds/WorldSet.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "core/views/dialogs/LabelledProgressBar.h"
#include "platform/engine/Color.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>

namespace Zoravel::Views
{

namespace
{

void ReplaceAll(std::string& text, std::string_view what, const std::string& with)
{
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

void WorldSelectorProgressItemView::Construct(Services services, const Data::WorldData* world)
{
    services_.emplace(services);
    world_ = world;
}

void WorldSelectorProgressItemView::Start()
{
    if (services_ && world_ != nullptr)
        Fill();
}

void WorldSelectorProgressItemView::Fill()
{
    WorldUnlock::IWorldUnlockStrategy* rule = services_->unlockStrategy.Get();
    if (rule == nullptr || !progressBar)
        return;
    std::int64_t current = 0;
    std::int64_t target = 0;
    std::string suffix;
    // The rule answers through its arguments; the zeros and empty suffix are only starting values.
    rule->GetProgress(*world_, current, target, suffix);
    progressBar->SetProgress(current, target, suffix);
}

void WorldSelectorProgressXPItemView::Fill()
{
    // If the base gives up for lack of a bar, the code below still fills the texts and the door.
    WorldSelectorProgressItemView::Fill();
    WorldUnlock::IWorldUnlockStrategy* rule = services_->unlockStrategy.Get();
    if (rule == nullptr)
        return;
    std::int64_t current = 0;
    std::int64_t target = 0;
    std::string suffix;
    rule->GetProgress(*world_, current, target, suffix);
    // May be null; the name is then replaced by nothing and the door keeps its template picture.
    const Data::WorldData* required = services_->worlds.GetData(world_->ExperiencePointUnlockRequirement.WorldId);
    // The level shown is the target to reach, not the player's present one.
    const std::string level = Engine::Invariant::ToString(target);
    if (progressText)
    {
        std::string text = services_->texts.GetLocalString("XP_PROGRESS");
        // The first word of the required world's name: its data asset is named "<Name> World".
        std::string name;
        if (required != nullptr)
        {
            const std::string token = services_->texts.GetLocalString(required->NameToken);
            // "Maple World" gives "Maple". Without a space, find returns npos and substr keeps the
            // whole name.
            name = token.substr(0, token.find(' '));
        }
        // The level goes in before the name, so letters in a world's name cannot be taken for the
        // level's placeholder.
        ReplaceAll(text, "XX", level);
        ReplaceAll(text, "YY", name);
        progressText->SetText(text);
    }
    if (xpLevelText)
        xpLevelText->SetText(level);
    if (prevDoor && required != nullptr)
    {
        prevDoor->SetSprite(Kestrix::Views::IconSprite(required->Door));
        prevDoor->SetColor(Engine::Color::white());
    }
}

} // namespace Zoravel::Views
