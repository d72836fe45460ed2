#pragma once

#include "devtools/testing/AwaitContext.h"
#include "devtools/testing/AwaitTarget.h"
#include "devtools/testing/ComponentResolver.h"
#include "platform/engine/Runtime.h"

#include <functional>
#include <memory>
#include <string>

namespace Kestrix::Testing
{

// Where a scripted wait starts: each call names the object to wait for and returns a fresh
// target; the builder itself keeps nothing.
class AwaitBuilder
{
public:
    explicit AwaitBuilder(AwaitContext context) : context_(std::move(context)) {}

    // An object by its path of names from a root.
    AwaitTarget Path(std::string path) const;
    // The same; a press adds the readiness of its button.
    AwaitTarget Button(std::string path) const;
    // An object the script holds; throws std::invalid_argument for none.
    AwaitTarget Button(Engine::GameObject* gameObject) const;

    template <class T>
    AwaitTarget Component() const
    {
        return AwaitTarget(context_, std::make_unique<ComponentResolver<T>>(context_.runtime.scenes()));
    }

    template <class T>
    AwaitTarget ComponentWith(std::function<bool(T&)> predicate) const
    {
        return AwaitTarget(context_,
                           std::make_unique<ComponentResolver<T>>(context_.runtime.scenes(), std::move(predicate)));
    }

private:
    AwaitContext context_;
};

} // namespace Kestrix::Testing
