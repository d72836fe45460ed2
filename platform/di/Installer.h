#pragma once

namespace Di
{

class Container;

// Fills a container with one module's bindings. A sub-installer is run inline by calling its
// InstallBindings from the parent installer's, so its bindings sit at that point of the order.
class Installer
{
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace Di
