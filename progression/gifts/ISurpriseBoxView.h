#pragma once

namespace Zoravel::Views
{

// The opened-gift dialog, which offers to raise the animal found in a gift. The world scene
// holds three layouts of it, bound under the ids "Old", "New" and "New2"; the remote settings
// choose one at each gift.
class ISurpriseBoxView
{
public:
    virtual ~ISurpriseBoxView() = default;
    // The dialog's operations arrive with the gift tap that calls them.
};

} // namespace Zoravel::Views
