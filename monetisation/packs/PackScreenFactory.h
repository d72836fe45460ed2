#pragma once

#include "monetisation/packs/IPackScreenFactory.h"
#include "monetisation/packs/StarterPackView.h"
#include "platform/di/Deps.h"

namespace Kestrix::Packs
{

// The special offers' screen: a pack screen made from its template under the scene's camera
// canvas, ahead of every other queued view.
class PackScreenFactory final : public IPackScreenFactory
{
public:
    using Inject = Di::Deps<Views::StarterPackView::Factory&>;
    explicit PackScreenFactory(Views::StarterPackView::Factory& factory) : factory_(factory) {}

    IPackView& CreatePackScreen() override;

private:
    Views::StarterPackView::Factory& factory_;
};

} // namespace Kestrix::Packs
