/*
 * Applies the hour modifier at each read, so a changed modifier shows in the next Now and leaves
 * GameTime untouched.
 */
#include "core/util/lifecycle/TimeProvider.h"

#include "platform/engine/Time.h"

namespace Kestrix::Util
{

Engine::DateTime TimeProvider::Now() const
{
    return Engine::DateTime::Now().AddHours(modifierHours_);
}

float TimeProvider::GameTime() const
{
    return time_.fixedTime();
}

} // namespace Kestrix::Util
