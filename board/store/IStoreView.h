#pragma once

#include "platform/engine/Event.h"

namespace Kestrix::Views
{

// The animal store as the first-run tutorial follows it: raised at the end of each of its frames.
class IStoreView
{
public:
    virtual ~IStoreView() = default;

    // The per-frame update, which the store also runs at once after each purchase.
    virtual void Update() = 0;
    virtual Engine::Sink<> OnUpdate() = 0;
};

} // namespace Kestrix::Views
