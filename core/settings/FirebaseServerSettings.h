#pragma once

#include "core/settings/DefaultSettings.h"
#include "core/settings/IServerSettings.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Services
{
class IRemoteConfig;
}

namespace Kestrix::Util
{

class IApplicationLifecycle;

// The remote settings, on an engine object of their own for the whole run. The built-in
// defaults go to the remote-configuration service as soon as it is built; once analytics is
// ready (and again on every resume) fresh values are fetched, and the frame after a fetch ends, whatever its
// outcome, activates them, empties the per-key cache, merges the key-value records, marks the
// settings ready and raises OnSettingsUpdated. An activation still outstanding is asked for
// again every frame; each one that completes runs the whole sequence. Reads are cached per key
// until the next activation.
class FirebaseServerSettings final : public Engine::Behaviour, public IServerSettings
{
public:
    using Interfaces = Di::Implements<IServerSettings>;
    using InjectConstruct = Di::Deps<Analytics::IAnalyticsProvider&, IApplicationLifecycle&,
                                     Services::IRemoteConfig&, Di::Optional<ServerSettingsDeployment&>>;

    FirebaseServerSettings();
    ~FirebaseServerSettings() override;

    // deployment may be null: the built-in deployment values.
    void Construct(Analytics::IAnalyticsProvider& analytics, IApplicationLifecycle& lifecycle,
                   Services::IRemoteConfig& remoteConfig, ServerSettingsDeployment* deployment);

    const DefaultSettingsList& DefaultSettings() const { return defaults_; }

    const std::vector<std::string>& Keys() const override { return keys_; }
    std::string GetValueOrDefault(std::string_view key) const override;
    bool IsReady() const override { return isFetched_; }
    Engine::Sink<IServerSettings&> OnSettingsUpdated() override { return onSettingsUpdated_; }

    std::vector<Zoravel::Game::WorldId> GetAvailableWorlds() const override;
    std::vector<Zoravel::Game::WorldId> GetAdvancePurchasableWorlds() const override;
    std::vector<Zoravel::Game::WorldId> GetExclusivelyPurchasableWorlds() const override;
    MinMax<Engine::TimeSpan> GetButterflyWaveIntervalForIndex(int index) const override;

    // Each property reads the key of its own name through Read.
#define KX_REMOTE_PROPERTY_Shared(Key, Type)                                                                 \
    RemoteRead::Type Key() const override                                                                    \
    {                                                                                                        \
        return Read<RemoteRead::Type>(#Key);                                                                 \
    }
#define KX_REMOTE_PROPERTY_Own(Key, Type)                                                                    \
    RemoteRead::Type Key() const                                                                             \
    {                                                                                                        \
        return Read<RemoteRead::Type>(#Key);                                                                 \
    }
#define KX_REMOTE_PROPERTY(Key, Read, Face, Default) KX_REMOTE_PROPERTY_##Face(Key, Read)
    KX_REMOTE_KEYS(KX_REMOTE_PROPERTY)
#undef KX_REMOTE_PROPERTY
#undef KX_REMOTE_PROPERTY_Own
#undef KX_REMOTE_PROPERTY_Shared

protected:
    void Start() override;
    void Update() override;
    const Zoravel::Data::RemoteConfigKVPStringData* FindKVPData(const std::type_info& type) const override;

private:
    using CachedValue = std::variant<bool, std::int32_t, float, std::string>;

    // The one typed read of every key: from the cache, else converted from the service's value
    // and cached. A value that does not fit reads (and is cached) as the built-in default, with
    // one warning per key and value. Integer lists are parsed anew from the cached text.
    template <class T>
    T Read(std::string_view key) const;
    template <class T>
    T BuiltIn(std::string_view key) const;
    void WarnOnce(std::string_view key, std::string_view text, std::string_view type) const;
    std::vector<Zoravel::Game::WorldId> ReadWorldList(std::string_view key) const;

    Async::Task<void> HandOverDefaultsAndFetch();
    Async::Task<void> FetchRemoteConfig();
    Async::Task<void> Activate();

    Analytics::IAnalyticsProvider* analytics_ = nullptr;
    IApplicationLifecycle* lifecycle_ = nullptr;
    Services::IRemoteConfig* remoteConfig_ = nullptr;
    DefaultSettingsList defaults_;
    std::vector<std::string> keys_;
    mutable std::map<std::string, CachedValue, std::less<>> configValueCache_;
    // The last text that each key was warned about.
    mutable std::map<std::string, std::string, std::less<>> warnedValues_;
    std::vector<std::unique_ptr<Zoravel::Data::RemoteConfigKVPStringData>> kvpStringData_;
    std::optional<Async::Task<void>> defaultsHandedOver_;
    bool pending_ = false;
    bool isFetched_ = false;
    Engine::Event<IServerSettings&> onSettingsUpdated_;
    Engine::ScopedConnection pauseConnection_;
    // Tasks still running when the object goes see it expire and stop.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::Util
