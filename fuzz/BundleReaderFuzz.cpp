// Feeds arbitrary bytes to the cloud-save bundle reader. It must never crash, hang or allocate by
// what the input claims, and whatever it accepts must write back to bytes that read to the same
// bundle and write again unchanged.
#include "core/cloudsave/CloudSaveBundle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Kestrix::CloudSave::BundleFormatError;
    using Kestrix::CloudSave::CloudSaveBundle;
    try
    {
        const CloudSaveBundle first(std::span<const std::uint8_t>(data, size), "fuzz", {});
        const CloudSaveBundle::Bytes written = first.GetBytes();
        const CloudSaveBundle second(written, "fuzz", {});
        if (second.Identifier() != first.Identifier() || second.Metadata() != first.Metadata() ||
            second.JsonBlobs() != first.JsonBlobs() || second.GetBytes() != written)
            std::abort();
        first.IsCompatible("1.2.3");
    }
    catch (const BundleFormatError&)
    {
    }
    return 0;
}
