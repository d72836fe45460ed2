/*
 * Serves typed settings from the remote-configuration service and falls back to built-in defaults
 * where a value does not fit its type. Construct must run before Start and Update, since it stores
 * the services and builds the defaults and records they rely on. A finished fetch only sets
 * pending_; Update sees the flag and starts Activate, which refreshes the state and tells the
 * listeners. Typed reads meet in Read, which fills configValueCache_ between activations. The
 * coroutines test a weak_ptr to alive_ after they have been suspended, before they touch members
 * again.
 */
#include "core/settings/FirebaseServerSettings.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/settings/AdPassBannerOfferData.h"
#include "core/settings/RemoteListParsing.h"
#include "core/settings/WorldSelectorOfferData.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "platform/services/remoteconfig/IRemoteConfig.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace Kestrix::Util
{
namespace
{

// The visitor needs an overload for each alternative of SettingDefault. Integers are widened to
// the service's 64 bits, and a gift kind is handed over as text.
Services::RemoteConfigDefault ToServiceDefault(const SettingDefault& value)
{
    struct Render
    {
        Services::RemoteConfigDefault operator()(bool v) const { return v; }
        Services::RemoteConfigDefault operator()(std::int32_t v) const { return std::int64_t{v}; }
        Services::RemoteConfigDefault operator()(float v) const { return v; }
        Services::RemoteConfigDefault operator()(const std::string& v) const { return v; }
        Services::RemoteConfigDefault operator()(Zoravel::Game::RetentionGiftType v) const
        {
            return Engine::EnumToString(v);
        }
    };
    return std::visit(Render{}, value);
}

Services::RemoteConfigDefaults ToServiceDefaults(const DefaultSettingsList& defaults)
{
    Services::RemoteConfigDefaults converted;
    converted.reserve(defaults.size());
    for (const auto& [key, value] : defaults)
        converted.emplace_back(key, ToServiceDefault(value));
    return converted;
}

// The typed reading of a value's text, or nothing when the text does not fit the type or lies
// outside its range.
template <class T>
std::optional<T> Convert(const std::string& text)
{
    // Wrapping the text as a service value borrows the service's own boolean and integer parsing,
    // so built-in and remote texts are read by the same rules.
    const Services::RemoteConfigValue value(text, Services::ValueSource::Remote);
    if constexpr (std::is_same_v<T, bool>)
        return value.TryBooleanValue();
    else if constexpr (std::is_same_v<T, std::int32_t>)
    {
        // The low 32 bits of the service's 64-bit reading.
        if (const std::optional<std::int64_t> wide = value.TryLongValue())
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(*wide));
        return std::nullopt;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        const std::optional<float> number = Engine::Invariant::TryParseFloat(text);
        // A text that parses to NaN or an infinity counts as not fitting, so the caller falls back
        // to the built-in default.
        if (number && std::isfinite(*number))
            return number;
        return std::nullopt;
    }
    else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
        return RemoteLists::TryParseIntegers(text);
    else
        return text;
}

// Completes the words "is not ..." in WarnOnce's message, which is why each phrase brings its own
// article.
template <class T>
constexpr std::string_view TypeWord()
{
    if constexpr (std::is_same_v<T, bool>)
        return "a boolean";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "a whole number";
    else if constexpr (std::is_same_v<T, float>)
        return "a finite number";
    else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
        return "a list of whole numbers";
    else
        return "a text";
}

// A value as a log line shows it: quoted, and cut when long.
std::string Shown(std::string_view text)
{
    // The limit counts bytes, not characters. A text of 5001 bytes is shown as its first 80
    // followed by its full size.
    constexpr std::size_t MaxShown = 80;
    if (text.size() <= MaxShown)
        return '"' + std::string(text) + '"';
    return '"' + std::string(text.substr(0, MaxShown)) + "\"... (" + std::to_string(text.size()) + " bytes)";
}

// The key must have a text default: an unknown key throws logic_error, and a default of another
// type makes std::get throw. The reference points into defaults and lives no longer than that
// list.
const std::string& DefaultText(const DefaultSettingsList& defaults, std::string_view key)
{
    for (const auto& [name, value] : defaults)
        if (name == key)
            return std::get<std::string>(value);
    throw std::logic_error("No built-in default text for " + std::string(key));
}

// Call this only inside a catch block; elsewhere std::current_exception gives a null pointer.
void LogCurrentException()
{
    Engine::Debug::LogException(std::current_exception());
}

} // namespace

FirebaseServerSettings::FirebaseServerSettings() = default;
FirebaseServerSettings::~FirebaseServerSettings() = default;

void FirebaseServerSettings::Construct(Analytics::IAnalyticsProvider& analytics,
                                       IApplicationLifecycle& lifecycle,
                                       Services::IRemoteConfig& remoteConfig,
                                       ServerSettingsDeployment* deployment)
{
    // The services are kept as plain pointers and not owned, so they must outlive their use here.
    analytics_ = &analytics;
    lifecycle_ = &lifecycle;
    remoteConfig_ = &remoteConfig;
    defaults_ = MakeDefaultSettings(deployment != nullptr ? *deployment : ServerSettingsDeployment{});
    keys_.clear();
    for (const auto& entry : defaults_)
        keys_.push_back(entry.first);
    kvpStringData_.clear();
    // Records are created here and later updated in place, so a pointer obtained through
    // FindKVPData stays valid across activations.
    kvpStringData_.push_back(std::make_unique<Zoravel::Data::WorldSelectorOfferData>(
        DefaultText(defaults_, "WorldSelectorOfferDetails")));
    kvpStringData_.push_back(std::make_unique<Zoravel::Data::AdPassBannerOfferData>(
        DefaultText(defaults_, "AdPassBannerOfferDetails")));
    // Handed over at once, before any scene is built: the data fixes of the first scene read
    // settings, and must see the built-in defaults, not the service's empty values.
    try
    {
        // The task is stored because Construct cannot await it. If the call itself throws, the
        // optional stays empty and HandOverDefaultsAndFetch ends without a fetch.
        defaultsHandedOver_.emplace(remoteConfig_->SetDefaultsAsync(ToServiceDefaults(defaults_)));
    }
    catch (...)
    {
        LogCurrentException();
    }
}

void FirebaseServerSettings::Start()
{
    // Going into pause is ignored. Each resume starts a fetch of its own, even while an earlier
    // one is still running.
    pauseConnection_ = lifecycle_->OnApplicationPaused().Add(
        [this](bool paused)
        {
            if (!paused)
                FetchRemoteConfig().Forget();
        });
    HandOverDefaultsAndFetch().Forget();
}

Async::Task<void> FirebaseServerSettings::HandOverDefaultsAndFetch()
{
    // This copy lives in the coroutine's frame, so it can still be asked once the object is gone,
    // when reading a member would be undefined behaviour.
    const std::weak_ptr<int> alive = alive_;
    if (!defaultsHandedOver_)
        co_return;
    try
    {
        co_await *defaultsHandedOver_;
    }
    catch (...)
    {
        // No fetch at start then; the next resume fetches.
        LogCurrentException();
        co_return;
    }
    if (alive.expired())
        co_return;
    co_await FetchRemoteConfig();
}

Async::Task<void> FirebaseServerSettings::FetchRemoteConfig()
{
    const std::weak_ptr<int> alive = alive_;
    // Polls once per frame. The expiry check comes right after the wait, before the loop condition
    // reads analytics_ again.
    while (!analytics_->IsReady())
    {
        co_await Async::NextFrame();
        if (alive.expired())
            co_return;
    }
    analytics_->SetUserProperty("Build", "Release");
    // Starting and awaiting the fetch sit in separate try blocks because their failures differ: a
    // throw from FetchAsync ends the coroutine with pending_ untouched, while a failure of the
    // awaited task falls through and still sets it. The optional carries the task from one block
    // to the other.
    std::optional<Async::Task<void>> fetch;
    try
    {
        fetch.emplace(remoteConfig_->FetchAsync(Engine::TimeSpan::Zero()));
    }
    catch (...)
    {
        // A fetch that never started has nothing to activate.
        co_return;
    }
    try
    {
        co_await *fetch;
    }
    catch (...)
    {
        // A failed fetch is activated all the same: the settings become ready offline too.
    }
    // Only a flag is set, so fetches that end before the next Update share one activation.
    if (!alive.expired())
        pending_ = true;
}

void FirebaseServerSettings::Update()
{
    if (pending_)
        Activate().Forget();
}

Async::Task<void> FirebaseServerSettings::Activate()
{
    const std::weak_ptr<int> alive = alive_;
    try
    {
        co_await remoteConfig_->ActivateAsync();
    }
    catch (...)
    {
        // The flag stays set, so the next frame asks again.
        LogCurrentException();
        co_return;
    }
    if (alive.expired())
        co_return;
    // Nothing below suspends, so the flag, the cache, the records and the event all change within
    // one resumption of the coroutine.
    pending_ = false;
    isFetched_ = true;
    // This must come before the records update: they read their texts through Read and would
    // otherwise get the old cached ones.
    configValueCache_.clear();
    for (const auto& record : kvpStringData_)
        record->Update(*this);
    try
    {
        // A throwing listener is logged without undoing the activation; pending_ is already false,
        // so the sequence does not run again on its account.
        onSettingsUpdated_.Invoke(*this);
    }
    catch (...)
    {
        LogCurrentException();
    }
}

std::string FirebaseServerSettings::GetValueOrDefault(std::string_view key) const
{
    // Goes past the cache and the typed conversion, so each call asks the service.
    return remoteConfig_->GetValue(key).StringValue();
}

template <class T>
T FirebaseServerSettings::Read(std::string_view key) const
{
    // CachedValue has no list alternative, so the key's text is what gets cached.
    if constexpr (std::is_same_v<T, std::vector<std::int32_t>>)
    {
        // Built anew from the cached text on every read.
        const std::string text = Read<std::string>(key);
        if (std::optional<T> values = Convert<T>(text))
            return std::move(*values);
        WarnOnce(key, text, TypeWord<T>());
        return BuiltIn<T>(key);
    }
    else
    {
        // An entry cached as another type counts as a miss; the key is then converted for T and
        // the entry replaced.
        if (auto cached = configValueCache_.find(key); cached != configValueCache_.end())
            if (const T* value = std::get_if<T>(&cached->second))
                return *value;
        const Services::RemoteConfigValue value = remoteConfig_->GetValue(key);
        std::optional<T> converted = Convert<T>(value.StringValue());
        if (!converted)
        {
            // A key the service holds nothing for (its defaults not taken yet) is no fault of a
            // remote value's.
            if (value.Source() != Services::ValueSource::Static)
                WarnOnce(key, value.StringValue(), TypeWord<T>());
            converted = BuiltIn<T>(key);
        }
        configValueCache_.insert_or_assign(std::string(key), *converted);
        return *converted;
    }
}

// The header's inline properties call Read, but its body is only here. Each type they use must be
// instantiated below, or the program does not link.
template bool FirebaseServerSettings::Read<bool>(std::string_view) const;
template std::int32_t FirebaseServerSettings::Read<std::int32_t>(std::string_view) const;
template float FirebaseServerSettings::Read<float>(std::string_view) const;
template std::string FirebaseServerSettings::Read<std::string>(std::string_view) const;
template std::vector<std::int32_t>
    FirebaseServerSettings::Read<std::vector<std::int32_t>>(std::string_view) const;

// Sends the default through the same text conversion as a remote value, so an integer default
// given for a float key still reads as a float. A key without a default, or one that does not
// convert, gives T{}, such as false or 0.
template <class T>
T FirebaseServerSettings::BuiltIn(std::string_view key) const
{
    for (const auto& [name, value] : defaults_)
        if (name == key)
            return Convert<T>(Services::DefaultText(ToServiceDefault(value))).value_or(T{});
    return T{};
}

void FirebaseServerSettings::WarnOnce(std::string_view key, std::string_view text,
                                      std::string_view type) const
{
    // try_emplace leaves an existing entry alone, so the same text stays silent and a different
    // one replaces it and warns. Only the last text is remembered: A, B and A again warn three
    // times. Activations do not clear this map.
    auto [warned, isNew] = warnedValues_.try_emplace(std::string(key), text);
    if (!isNew)
    {
        if (warned->second == text)
            return;
        warned->second = text;
    }
    Engine::Debug::LogWarning(Engine::Format(
        "The remote value {0} of {1} is not {2}: {1} reads its built-in default", Shown(text), key, type));
}

// The list is parsed on each call rather than cached, because it depends on the current time as
// well as on the texts.
std::vector<Zoravel::Game::WorldId> FirebaseServerSettings::ReadWorldList(std::string_view key) const
{
    try
    {
        return RemoteLists::ParseWorldIds(Read<std::string>(key), ActiveEventWorld(), EventEndDate(),
                                          Engine::DateTime::Now());
    }
    catch (const std::exception& e)
    {
        // An exception costs the caller the whole list, and it is logged on every call, since
        // WarnOnce has no part here.
        Engine::Debug::LogError(e.what());
        return {};
    }
}

std::vector<Zoravel::Game::WorldId> FirebaseServerSettings::GetAvailableWorlds() const
{
    return ReadWorldList("AvailableWorlds");
}

std::vector<Zoravel::Game::WorldId> FirebaseServerSettings::GetAdvancePurchasableWorlds() const
{
    return ReadWorldList("AdvancePurchasableWorlds");
}

std::vector<Zoravel::Game::WorldId> FirebaseServerSettings::GetExclusivelyPurchasableWorlds() const
{
    return ReadWorldList("ExclusivelyPurchasableWorlds");
}

MinMax<Engine::TimeSpan> FirebaseServerSettings::GetButterflyWaveIntervalForIndex(int index) const
{
    try
    {
        return RemoteLists::ButterflyWaveInterval(ButterflyWaveIntervalMinSeconds(),
                                                  ButterflyWaveIntervalMaxSeconds(), index);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(e.what());
        // Minimum and maximum are the same, so the fallback is a fixed interval of 30 seconds.
        const Engine::TimeSpan fallback = Engine::TimeSpan::FromSeconds(30);
        return MinMax<Engine::TimeSpan>(fallback, fallback);
    }
}

const Zoravel::Data::RemoteConfigKVPStringData*
FirebaseServerSettings::FindKVPData(const std::type_info& type) const
{
    // Compares exact dynamic types, so asking for a base class of a record finds nothing. The
    // record stays owned by this object.
    for (const auto& record : kvpStringData_)
        if (typeid(*record) == type)
            return record.get();
    return nullptr;
}

} // namespace Kestrix::Util
