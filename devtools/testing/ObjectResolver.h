#pragma once

#include "devtools/testing/IResolver.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Kestrix::Testing
{

// An object the script already holds: resolved from the start.
class ObjectResolver final : public IResolver
{
public:
    // Throws std::invalid_argument for no object.
    explicit ObjectResolver(Engine::GameObject* gameObject);

    bool IsResolved() override { return true; }
    Engine::GameObject* Target() const override { return target_.Get(); }
    std::string GetMessage() const override { return name_; }
    std::string_view TypeName() const override { return "ObjectResolver"; }

private:
    Engine::Ref<Engine::GameObject> target_;
    std::string name_;
};

} // namespace Kestrix::Testing
