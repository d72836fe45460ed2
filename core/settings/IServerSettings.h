#pragma once

#include "core/data/MinMax.h"
#include "core/data/WorldId.h"
#include "core/settings/RemoteKeys.h"
#include "platform/engine/Event.h"
#include "platform/runtime/TimeSpan.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Zoravel::Data
{
class RemoteConfigKVPStringData;
}

namespace Kestrix::Util
{

// The remote settings: one typed read-only property per remote key, named exactly like the key.
// Until the first activation every key reads the value the remote-configuration service holds
// for it, its built-in default unless remote values are already active. No read throws: a value
// that does not fit the property's type, or lies outside its range, reads as the built-in
// default, with one warning per key and value. Readers that keep something derived from a
// setting listen to OnSettingsUpdated.
class IServerSettings
{
public:
    virtual ~IServerSettings() = default;

    // Every key with a built-in default, in the order they were added; DisableIapItems, which
    // has none, is not among them.
    virtual const std::vector<std::string>& Keys() const = 0;
    // The service's current text for the key, read afresh on every call (for the debug screen).
    virtual std::string GetValueOrDefault(std::string_view key) const = 0;
    // True from the first completed activation on, for the rest of the run.
    virtual bool IsReady() const = 0;
    // Raised after every completed activation.
    virtual Engine::Sink<IServerSettings&> OnSettingsUpdated() = 0;

    // The world lists of AvailableWorlds, AdvancePurchasableWorlds and ExclusivelyPurchasableWorlds:
    // names (or numbers) of worlds, unreadable pieces skipped. A running event world whose end
    // date has passed is left out.
    virtual std::vector<Zoravel::Game::WorldId> GetAvailableWorlds() const = 0;
    virtual std::vector<Zoravel::Game::WorldId> GetAdvancePurchasableWorlds() const = 0;
    virtual std::vector<Zoravel::Game::WorldId> GetExclusivelyPurchasableWorlds() const = 0;
    // The shortest and longest wait before butterfly wave index; later waves use the first.
    virtual MinMax<Engine::TimeSpan> GetButterflyWaveIntervalForIndex(int index) const = 0;
    // The first key-value record whose class is exactly T, or null (a base class finds nothing).
    template <class T>
    const T* GetKVPData() const
    {
        return static_cast<const T*>(FindKVPData(typeid(T)));
    }

    // One property per key of the table, named like its key (KX_REMOTE_KEYS).
#define KX_REMOTE_PROPERTY_Shared(Key, Type) virtual RemoteRead::Type Key() const = 0;
#define KX_REMOTE_PROPERTY_Own(Key, Type)
#define KX_REMOTE_PROPERTY(Key, Read, Face, Default) KX_REMOTE_PROPERTY_##Face(Key, Read)
    KX_REMOTE_KEYS(KX_REMOTE_PROPERTY)
#undef KX_REMOTE_PROPERTY
#undef KX_REMOTE_PROPERTY_Own
#undef KX_REMOTE_PROPERTY_Shared

protected:
    virtual const Zoravel::Data::RemoteConfigKVPStringData* FindKVPData(const std::type_info& type) const = 0;
};

} // namespace Kestrix::Util
