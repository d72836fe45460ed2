#pragma once

#include "platform/json/Serializer.h"

namespace Kestrix::Util
{

struct ObjectExtensions
{
    // A deep copy of a saved record, made through its save form in memory; no file is touched.
    template <class T>
    static T CopyObject(const T& source)
    {
        return Json::DeepCopy(source);
    }
};

} // namespace Kestrix::Util
