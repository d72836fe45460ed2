#pragma once

#include "devtools/debugging/DebugMenuView.h"
#include "devtools/debugging/IDebugMenuItem.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/ui/EventSystem.h"

#include <vector>

namespace Kestrix::Debugging
{

// Puts a scene's developer menu together: one button per item the scene binds, in binding
// order, and the developer key of the window opens it.
class DebugMenuStarter final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<DebugMenuView&, std::vector<IDebugMenuItem*>, Engine::EventSystem&>;

    DebugMenuStarter(DebugMenuView& menu, std::vector<IDebugMenuItem*> items, Engine::EventSystem& input)
        : menu_(menu), items_(std::move(items)), input_(input)
    {
    }

    void Initialize() override
    {
        for (IDebugMenuItem* item : items_)
            menu_.AddItem(*item);
        developerKey_ = input_.developerKey().Add(
            [this]
            {
                if (!menu_.IsActive())
                    menu_.Show();
            });
    }

private:
    DebugMenuView& menu_;
    std::vector<IDebugMenuItem*> items_;
    Engine::EventSystem& input_;
    Engine::ScopedConnection developerKey_;
};

} // namespace Kestrix::Debugging
