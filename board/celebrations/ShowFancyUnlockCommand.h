#pragma once

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "platform/di/Deps.h"

namespace Zoravel::Views
{
class IFancyUnlockPool;
}

namespace Zoravel::Commands
{

// Takes a celebration from the pool, sets it up with the "BuyItem" timeline in the current
// world's colour and queues it at the given rank.
class ShowFancyUnlockCommand final : public IShowFancyUnlockCommand
{
public:
    static constexpr const char* Timeline = "BuyItem";

    using Inject = Di::Deps<Views::IFancyUnlockPool&>;
    explicit ShowFancyUnlockCommand(Views::IFancyUnlockPool& pool) : pool_(pool) {}

    void Invoke(const std::string& title, const std::string& description, const std::string& icon,
                int priority, bool autoDismiss) override;

private:
    Views::IFancyUnlockPool& pool_;
};

} // namespace Zoravel::Commands
