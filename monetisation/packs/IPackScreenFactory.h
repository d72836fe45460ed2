#pragma once

namespace Kestrix::Packs
{

class IPackView;

// Makes a pack screen of its own for a controller: placed in the scene, which owns it.
class IPackScreenFactory
{
public:
    virtual ~IPackScreenFactory() = default;
    virtual IPackView& CreatePackScreen() = 0;
};

} // namespace Kestrix::Packs
