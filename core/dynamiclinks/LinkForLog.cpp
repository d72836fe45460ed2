/*
 * Copies a link into a new string piece by piece, putting a length in place of each value whose
 * percent-decoded name is token. Names keep their received spelling, and the fragment from '#' on
 * is copied untouched.
 */
#include "core/dynamiclinks/LinkForLog.h"

#include "platform/runtime/Uri.h"

#include <algorithm>

namespace Kestrix::DynamicLinks
{

std::string LinkForLog(std::string_view link)
{
    const std::size_t question = link.find('?');
    if (question == std::string_view::npos)
        return std::string(link);
    // Without a '#', find gives npos and min turns it into the link's size.
    const std::size_t queryEnd = std::min(link.find('#', question), link.size());
    std::string text(link.substr(0, question + 1));
    std::size_t start = question + 1;
    // An empty piece at queryEnd still counts, so "r?" makes one empty pass.
    while (start <= queryEnd)
    {
        std::size_t end = link.find('&', start);
        if (end == std::string_view::npos || end > queryEnd)
            end = queryEnd;
        const std::string_view piece = link.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos &&
            Engine::Uri::PercentDecode(piece.substr(0, equals), true) == "token")
            text += std::string(piece.substr(0, equals + 1)) + "<" + std::to_string(piece.size() - equals - 1) +
                    " characters>";
        else
            text += piece;
        if (end < queryEnd)
            text += '&';
        start = end + 1;
    }
    text += link.substr(queryEnd);
    return text;
}

} // namespace Kestrix::DynamicLinks
