#pragma once

#include <string>

namespace Services
{

// The system clipboard, for text.
class IClipboard
{
public:
    virtual ~IClipboard() = default;

    virtual void SetText(const std::string& text) = 0;
    // Empty when it holds no text.
    virtual std::string GetText() const = 0;
};

// The clipboard of a run without a desktop: a text in memory.
class MemoryClipboard final : public IClipboard
{
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

} // namespace Services
