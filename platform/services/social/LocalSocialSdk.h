#pragma once

#include "platform/services/social/ISocialSdk.h"

#include <filesystem>
#include <string>

namespace Services
{

// The social-network SDK of a local run: it starts at once, answers the deferred app link with
// the link given by a setting (none by default), and appends the activation and every event
// and purchase as JSON lines to "social.jsonl" in the data folder.
class LocalSocialSdk final : public ISocialSdk
{
public:
    static constexpr const char* FileName = "social.jsonl";

    LocalSocialSdk(std::filesystem::path dataFolder, std::string deferredAppLink = {});

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void FetchDeferredAppLink(std::function<void(const AppLinkResult&)> callback) override;
    void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                     const SocialParameters& parameters) override;
    void LogPurchase(float amount, std::string_view currency, const SocialParameters& parameters) override;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::string deferredAppLink_;
    bool initialized_ = false;
};

} // namespace Services
