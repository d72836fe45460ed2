#pragma once

#include <string>

namespace Engine
{

// A text file as it is ("<path>.txt" under Resources); its loader is built in.
struct TextAsset
{
    std::string text;
};

} // namespace Engine
