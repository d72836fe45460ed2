#pragma once

namespace Zoravel::Views
{

// Marks the simple critter list of the journal's family.
class IJournalView
{
public:
    virtual ~IJournalView() = default;
};

} // namespace Zoravel::Views
