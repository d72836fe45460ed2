#pragma once

#include <string>

namespace Kestrix::SaveData
{

// The folder every save file lives in: the app's private files folder in its canonical form.
// Resolved on first use, logged once as "Save location: " + path, and kept for the rest of the
// run. Reading it with no engine running throws std::logic_error.
class SavePath
{
public:
    static const std::string& Get();

    // Forgets the resolved folder, so the next Get resolves it again (for tests that start a
    // new engine).
    static void Reset();
};

} // namespace Kestrix::SaveData
