#pragma once

#include "platform/services/attribution/IAttributionSdk.h"

#include <filesystem>

namespace Services
{

// The attribution SDK of a local run: the start and every tracked event are appended as JSON
// lines to "attribution.jsonl" in the data folder (the app token is not written out).
class LocalAttributionSdk final : public IAttributionSdk
{
public:
    static constexpr const char* FileName = "attribution.jsonl";

    explicit LocalAttributionSdk(std::filesystem::path dataFolder);

    void Start(const AttributionConfig& config) override;
    void TrackEvent(const AttributionEvent& event) override;

    bool started() const { return started_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    bool started_ = false;
};

} // namespace Services
