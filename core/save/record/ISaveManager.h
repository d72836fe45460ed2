#pragma once

#include "platform/engine/Event.h"

namespace Kestrix::SaveData::Record
{

// The save manager of one record kept apart from the worlds, with the same request and
// 15-second rules as the player save manager.
template <class T>
class ISaveManager
{
public:
    virtual ~ISaveManager() = default;

    virtual void RequestSave() = 0;
    // Raised on every save step that found a request while writes are allowed.
    virtual Engine::Sink<T&> OnDataChanged() = 0;
    virtual T& Data() = 0;
    virtual void ForceSave() = 0;
    // Deletes the slot's file; the record in memory stays as it is.
    virtual void Reset(int slot) = 0;
};

} // namespace Kestrix::SaveData::Record
