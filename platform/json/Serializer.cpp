/*
 * Recognizes text holding nothing but JSON whitespace; empty text counts as blank.
 */
#include "platform/json/Serializer.h"

namespace Json::Detail
{

bool IsBlank(std::string_view text)
{
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

} // namespace Json::Detail
