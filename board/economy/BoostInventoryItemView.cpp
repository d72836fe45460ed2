/*
 * Fills an inventory row from its entry and turns a click on its button into a UseBoostSignal. The
 * row changes no count itself. Its texts are set once, in Construct, so a new count shows only
 * when the screen builds a new row.
 */
#include "board/economy/BoostInventoryItemView.h"

#include "board/economy/BoostSignals.h"
#include "core/data/GameData.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void BoostInventoryItemView::Construct(Services services, Kestrix::Data::BoostInventoryItem item)
{
    services_.emplace(services);
    // Looked up by Id, so the length and the icons come from the game data and only the count
    // comes from the entry.
    Data = services.gameData.GetBoostData(item.Id);
    if (Engine::UI::Text* label = DurationLabel.Get())
        label->SetText(Data.DurationString());
    if (Engine::UI::Text* label = UsesLabel.Get())
        label->SetText(Engine::Invariant::ToString(static_cast<std::int64_t>(item.Qty)) + " " +
                       services.texts.GetLocalString("LEFT"));
    if (Engine::UI::Image* image = Icon.Get())
        image->SetSprite(Kestrix::Views::IconSprite(Data.Icon));
    if (Engine::UI::Image* image = IconBG.Get())
        image->SetSprite(Kestrix::Views::IconSprite(Data.IconBG));
    if (Engine::UI::Button* button = UseButton.Get())
        use_ = button->onClick().Add([this] { Use(); });
}

void BoostInventoryItemView::Use()
{
    services_->signals.Fire(Commands::UseBoostSignal{Data});
}

} // namespace Zoravel::Views
