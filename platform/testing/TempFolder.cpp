/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with the
 * object.
 */
#include "platform/testing/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Engine::Testing
{

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kx-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("TempFolder: cannot create a temporary folder");
    // mkdtemp has replaced the X's in place, so pattern now holds the real path.
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The error_code overload reports failure without throwing from the destructor.
    std::filesystem::remove_all(path_, error);
}

} // namespace Engine::Testing
