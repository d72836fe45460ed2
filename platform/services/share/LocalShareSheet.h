#pragma once

#include "platform/services/share/IShareSheet.h"

#include <filesystem>

namespace Services
{

// The share sheet of a local run: each share becomes a numbered folder of the outbox holding a
// copy of the picture ("picture.png") and its subject and text ("message.json"). The folder
// names come from the count alone, never from the request.
class LocalShareSheet final : public IShareSheet
{
public:
    explicit LocalShareSheet(std::filesystem::path outbox) : outbox_(std::move(outbox)) {}

    bool Share(const ShareRequest& request) override;
    const std::filesystem::path& outbox() const { return outbox_; }

private:
    std::filesystem::path outbox_;
};

} // namespace Services
