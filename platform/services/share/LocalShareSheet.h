#pragma once

#include "platform/services/share/IShareSheet.h"

#include <filesystem>
#include <vector>

namespace Services
{

// The share sheet of a local run: each share is kept, in order, and appended as a JSON line to
// "share.jsonl" in the data folder.
class LocalShareSheet final : public IShareSheet
{
public:
    static constexpr const char* FileName = "share.jsonl";

    explicit LocalShareSheet(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / FileName) {}

    void Share(const ShareContent& content) override;

    const std::vector<ShareContent>& shared() const { return shared_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<ShareContent> shared_;
};

} // namespace Services
