#pragma once

namespace Engine
{
class Uri;
}

namespace Kestrix::DynamicLinks
{

// The deep-link service: it records and announces the links through which players open the
// game. Only what the outside SDK adapters need so far; the deep-link feature completes it.
class IDynamicLinkProvider
{
public:
    virtual ~IDynamicLinkProvider() = default;

    // Records and announces a link that reached the game through another SDK.
    virtual void ExternalLinkReceived(const Engine::Uri& uri) = 0;
};

} // namespace Kestrix::DynamicLinks
