#pragma once

#include "platform/runtime/DateTime.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Texture2D;
}

namespace Kestrix::Feed
{

using TexturePtr = std::shared_ptr<Engine::Texture2D>;

// One dated entry of the news feed. Its banner and image are the pictures downloaded for it, not
// read from the document.
class IFeedEntryData
{
public:
    virtual ~IFeedEntryData() = default;

    virtual Engine::DateTime Date() const = 0;
    virtual const std::string& Header() const = 0;
    virtual const std::string& BannerUrl() const = 0;
    virtual const TexturePtr& Banner() const = 0;
    virtual void SetBanner(TexturePtr banner) = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& TitleBackgroundColor() const = 0;
    virtual const std::string& Body() const = 0;
    virtual const std::string& ImageUrl() const = 0;
    virtual const TexturePtr& Image() const = 0;
    virtual void SetImage(TexturePtr image) = 0;
    virtual const std::string& Footer() const = 0;
    virtual const std::string& TapUrl() const = 0;
};

// The news feed: the screen's title and the entries, in the document's order.
class IFeedData
{
public:
    virtual ~IFeedData() = default;

    virtual const std::string& Title() const = 0;
    virtual std::vector<IFeedEntryData*> Entries() = 0;
};

} // namespace Kestrix::Feed
