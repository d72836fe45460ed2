/*
 * Answers each popup signal with a popup taken from the display manager, from construction until
 * Dispose. The signal carries a text token, which is looked up when the signal arrives, and the
 * options, which are passed on unchanged.
 */
#include "core/views/dialogs/ShowPopupDialogCommand.h"

#include "core/data/GameData.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IViewDisplayManager.h"
#include "core/views/IconSprite.h"
#include "core/views/dialogs/IPopupDialogView.h"
#include "platform/di/SignalBus.h"

namespace Kestrix::Views
{

ShowPopupDialogCommand::ShowPopupDialogCommand(const Zoravel::Data::GameData& gameData,
                                               Di::SignalBus& signalBus,
                                               IViewDisplayManager& viewDisplayManager,
                                               const Localization::ILocalizedTextProvider& textProvider,
                                               IPopupDialogView&)
    : gameData_(gameData), signalBus_(signalBus), viewDisplayManager_(viewDisplayManager),
      textProvider_(textProvider)
{
    // The handler captures this, so the command must stay alive for as long as it is subscribed.
    subscription_ = signalBus_.Subscribe<Signal>([this](const Signal& signal) { Invoke(signal); });
}

void ShowPopupDialogCommand::Invoke(const Signal& signal)
{
    IPopupDialogView& popup = viewDisplayManager_.NewPopupView();
    // The final false queues the popup instead of showing it over the current one, and this form
    // sets no close action.
    popup.Display(textProvider_.GetLocalString(signal.MessageToken), IconSprite(gameData_.CloudIcon),
                  signal.Options, false);
}

void ShowPopupDialogCommand::Dispose()
{
    signalBus_.Unsubscribe(subscription_);
}

} // namespace Kestrix::Views
