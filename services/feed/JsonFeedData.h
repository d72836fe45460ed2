#pragma once

#include "platform/json/Describe.h"
#include "services/feed/IFeedData.h"

namespace Kestrix::Feed
{

// An entry as the remote document writes it; the member names are its JSON keys.
class JsonFeedEntryData final : public IFeedEntryData
{
public:
    Engine::DateTime date;
    std::string header;
    std::string bannerUrl;
    std::string title;
    // An HTML colour; empty or unreadable keeps the template's colour.
    std::string titleBackgroundColor;
    std::string body;
    std::string imageUrl;
    std::string footer;
    // Opened when any part of the entry is tapped; empty: not tappable.
    std::string tapUrl;

    Engine::DateTime Date() const override { return date; }
    const std::string& Header() const override { return header; }
    const std::string& BannerUrl() const override { return bannerUrl; }
    const TexturePtr& Banner() const override { return banner_; }
    void SetBanner(TexturePtr banner) override { banner_ = std::move(banner); }
    const std::string& Title() const override { return title; }
    const std::string& TitleBackgroundColor() const override { return titleBackgroundColor; }
    const std::string& Body() const override { return body; }
    const std::string& ImageUrl() const override { return imageUrl; }
    const TexturePtr& Image() const override { return image_; }
    void SetImage(TexturePtr image) override { image_ = std::move(image); }
    const std::string& Footer() const override { return footer; }
    const std::string& TapUrl() const override { return tapUrl; }

private:
    TexturePtr banner_;
    TexturePtr image_;
};
KX_JSON_RECORD(JsonFeedEntryData, "", date, header, bannerUrl, title, titleBackgroundColor, body, imageUrl, footer,
               tapUrl)

// The remote feed document (UTF-8 JSON): {"title": ..., "entries": [...]}.
class JsonFeedData final : public IFeedData
{
public:
    std::string title;
    std::vector<JsonFeedEntryData> entries;

    const std::string& Title() const override { return title; }
    std::vector<IFeedEntryData*> Entries() override
    {
        std::vector<IFeedEntryData*> all;
        all.reserve(entries.size());
        for (JsonFeedEntryData& entry : entries)
            all.push_back(&entry);
        return all;
    }
};
KX_JSON_RECORD(JsonFeedData, "", title, entries)

} // namespace Kestrix::Feed
