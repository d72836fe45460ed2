#pragma once

#include "platform/di/Installer.h"

namespace Zoravel::Installer
{

// The advert part of the project container: the ad SDK's data and its unit factory, the tracking
// authorisation and the eleven advert signals, which the ad mediator and the social-network adapter
// of the project container depend on.
class AdsInstaller final : public Di::Installer
{
public:
    void InstallBindings(Di::Container& container) override;
};

} // namespace Zoravel::Installer
