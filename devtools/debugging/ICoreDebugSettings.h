#pragma once

namespace Kestrix::Debugging
{

// The menu's own switch for failing every advert; declared for the menu, with no
// implementation yet.
class ICoreDebugSettings
{
public:
    virtual ~ICoreDebugSettings() = default;

    virtual bool AlwaysFailAds() const = 0;
    virtual void SetAlwaysFailAds(bool fail) = 0;
};

} // namespace Kestrix::Debugging
