#pragma once

#include "board/economy/IFreeCurrencyOffer.h"
#include "platform/runtime/Enum.h"

#include <memory>

namespace Zoravel::Game
{

class FreeCurrency;

// The currency of a free offer (FreeCurrency::Type).
enum class FreeCurrencyType
{
    None = 0,
    Hearts = 1,
    Gems = 2,
};
KX_ENUM(FreeCurrencyType, "Zoravel.Game.FreeCurrency+Type", None, Hearts, Gems)

// One drawn offer (FreeCurrency::FreeCurrencyOffer): its currency and amount, fixed when drawn.
// Showing, accepting and declining hand it back to the service that drew it; once that service
// has gone with its scene they do nothing.
class FreeCurrencyOffer final : public IFreeCurrencyOffer,
                                public std::enable_shared_from_this<FreeCurrencyOffer>
{
public:
    // The service's handle: empty once the service is gone.
    struct Link
    {
        FreeCurrency* freeCurrency = nullptr;
    };

    FreeCurrencyOffer(FreeCurrencyType type, float amount, std::weak_ptr<Link> freeCurrency)
        : type(type), amount(amount), freeCurrency_(std::move(freeCurrency))
    {
    }

    const FreeCurrencyType type;
    const float amount; // hearts or gems

    void Show() override;
    void Invoke();
    void Decline();

private:
    FreeCurrency* Service() const;

    std::weak_ptr<Link> freeCurrency_;
};

} // namespace Zoravel::Game
