#pragma once

#include "core/testing/FakePlayerSessionData.h"
#include "platform/runtime/Guid.h"

namespace Kestrix::PromptTests
{

// The run's session with an id of its own, so that what the prompts remember of a session shows.
inline Testing::FakePlayerSessionData NamedSession()
{
    Testing::FakePlayerSessionData session;
    session.guid = Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    return session;
}

} // namespace Kestrix::PromptTests
