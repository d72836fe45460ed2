// The engine's log for the fuzz targets: the readers log what they reject, and no engine runs
// here to hear it.
#include "platform/engine/Debug.h"

namespace Engine
{

void Debug::Log(std::string_view) {}
void Debug::LogWarning(std::string_view) {}
void Debug::LogError(std::string_view) {}
void Debug::LogAssertion(std::string_view) {}
void Debug::LogException(std::exception_ptr) {}
void Debug::LogException(const std::exception&) {}
void Debug::Assert(bool, std::string_view) {}
Logger* Debug::logger()
{
    return nullptr;
}

} // namespace Engine
