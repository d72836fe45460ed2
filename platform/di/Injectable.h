#pragma once

#include "platform/di/Container.h"
#include "platform/di/IInjectable.h"

namespace Di
{

// Base of a scene component that gets its dependencies through `Construct`:
//
//   class TopBarView final : public Engine::Behaviour, public Di::Injectable<TopBarView>
//   {
//   public:
//       using InjectConstruct = Di::Deps<IWallet&, Di::SignalBus&>;
//       void Construct(IWallet& wallet, Di::SignalBus& signals);
//   };
//
// A component whose Construct also takes a factory's arguments does not derive from this: the
// factory that makes it calls its Construct.
template <class Self>
class Injectable : public IInjectable
{
private:
    void InjectFrom(Container& container, Detail::ResolveStack& stack) final
    {
        static_assert(Detail::HasInjectConstruct<Self>,
                      "an Injectable declares InjectConstruct and Construct");
        Detail::CallConstruct(container, stack, static_cast<Self&>(*this));
    }
};

} // namespace Di
