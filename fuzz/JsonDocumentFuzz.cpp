// Feeds arbitrary bytes to the reader's tokenizer and to the JSON library: both must accept the
// same texts and read the same values from them (beyond the nesting limit only ours refuses).
#include "platform/json/DocumentCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string disagreement = Json::Check::Disagreement(text);
    if (!disagreement.empty())
    {
        std::fprintf(stderr, "%s\n", disagreement.c_str());
        std::abort();
    }
    return 0;
}
