/*
 * Lets code ask for a message popup by sending a signal, without knowing the view or the display
 * manager. The constructor subscribes Invoke to the signal and Dispose ends the subscription.
 */
#pragma once

#include "core/views/dialogs/PopupOptions.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Event.h"

#include <string>

namespace Di
{
class SignalBus;
}

namespace Zoravel::Data
{
class GameData;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Views
{

class IPopupDialogView;
class IViewDisplayManager;

// Shows a localised message popup on request from anywhere: each signal queues a new popup with
// the cloud icon, destroyed when it is closed.
class ShowPopupDialogCommand final : public Di::IDisposable
{
public:
    // The request itself: MessageToken is the key given to the text provider, not the text to
    // show.
    struct Signal
    {
        std::string MessageToken;
        // Unless the sender sets options, the popup has neither the shine nor the close button,
        // unlike the shorter Display forms, which turn both on.
        PopupOptions Options = PopupOptions::None;
    };

    using Interfaces = Di::Implements<Di::IDisposable>;
    using Inject = Di::Deps<const Zoravel::Data::GameData&, Di::SignalBus&, IViewDisplayManager&,
                            const Localization::ILocalizedTextProvider&, IPopupDialogView&>;

    ShowPopupDialogCommand(const Zoravel::Data::GameData& gameData, Di::SignalBus& signalBus,
                           IViewDisplayManager& viewDisplayManager,
                           const Localization::ILocalizedTextProvider& textProvider, IPopupDialogView& popup);

    // Can also be called directly, with the same effect as sending the signal.
    void Invoke(const Signal& signal);
    void Dispose() override;

private:
    // These four are held by reference, so they must outlive the command.
    const Zoravel::Data::GameData& gameData_;
    Di::SignalBus& signalBus_;
    IViewDisplayManager& viewDisplayManager_;
    const Localization::ILocalizedTextProvider& textProvider_;
    Engine::ScopedConnection subscription_;
};

} // namespace Kestrix::Views
