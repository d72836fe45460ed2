#pragma once

#include "platform/engine/Behaviour.h"

#include <string>

namespace Engine::UI
{

// The hook for localised labels: a component beside a Text that shows the text of its token. The
// localisation module derives from it and answers Lookup; the label is filled on the first frame
// and whenever UpdateText is called (after changing the token, say).
class LocalizedTextBase : public Behaviour
{
public:
    const std::string& stringToken() const { return token_; }
    void SetStringToken(std::string token) { token_ = std::move(token); }
    // Writes Lookup(token) into the Text on the same object; logs an error when there is none.
    void UpdateText();

protected:
    LocalizedTextBase() = default;
    void Start() override { UpdateText(); }
    virtual std::string Lookup(const std::string& token) const = 0;

private:
    std::string token_;
};

} // namespace Engine::UI
