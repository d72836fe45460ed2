/*
 * Reads a version by cutting one dot-separated part per round off the front of the text, and
 * writes it back without the parts that are Missing.
 */
#include "platform/runtime/Version.h"

#include "platform/runtime/Invariant.h"

#include <array>

namespace Engine
{

std::optional<Version> Version::TryParse(std::string_view text)
{
    std::array<std::int32_t, 4> parts{Missing, Missing, Missing, Missing};
    std::size_t count = 0;
    while (true)
    {
        const std::size_t dot = text.find('.');
        // Tested before the store below, so a fifth part is refused instead of written past the
        // array.
        if (count == parts.size())
            return std::nullopt;
        const std::optional<std::int32_t> part = Invariant::TryParseInt32(text.substr(0, dot));
        // Refusing negatives also keeps -1 free to mean Missing.
        if (!part || *part < 0)
            return std::nullopt;
        parts[count++] = *part;
        // A trailing dot is no end: "1." goes round once more with an empty part, which is
        // refused.
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2)
        return std::nullopt;
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

std::string Version::ToString() const
{
    std::string text = Invariant::ToString(major_) + "." + Invariant::ToString(minor_);
    if (build_ != Missing)
        text += "." + Invariant::ToString(build_);
    if (revision_ != Missing)
        text += "." + Invariant::ToString(revision_);
    return text;
}

} // namespace Engine
