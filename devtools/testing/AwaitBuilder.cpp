/*
 * Pairs each named object with the resolver that will look for it; the lookup itself runs later,
 * inside the wait, so a path may name an object that does not exist yet.
 */
#include "devtools/testing/AwaitBuilder.h"

#include "devtools/testing/ObjectResolver.h"
#include "devtools/testing/PathResolver.h"
#include "platform/engine/Debug.h"

namespace Kestrix::Testing
{

AwaitTarget AwaitBuilder::Path(std::string path) const
{
    // Logged first, because the next line moves the string away.
    Engine::Debug::Log(path);
    return AwaitTarget(context_, std::make_unique<PathResolver>(context_.runtime.scenes(), std::move(path)));
}

AwaitTarget AwaitBuilder::Button(std::string path) const
{
    return Path(std::move(path));
}

AwaitTarget AwaitBuilder::Button(Engine::GameObject* gameObject) const
{
    return AwaitTarget(context_, std::make_unique<ObjectResolver>(gameObject));
}

} // namespace Kestrix::Testing
