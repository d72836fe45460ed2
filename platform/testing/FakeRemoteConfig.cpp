/*
 * Moves values through three stages: the test's server map is copied to the fetched set when a
 * fetch succeeds, and an activation turns the fetched set into the active one. GetValue prefers
 * active values to defaults. Waiting fetches and activations end oldest first.
 */
#include "platform/testing/FakeRemoteConfig.h"

#include <stdexcept>

namespace Engine::Testing
{

Async::Task<void> FakeRemoteConfig::SetDefaultsAsync(Services::RemoteConfigDefaults defaults)
{
    ++defaultsCalls_;
    Async::TaskCompletionSource<void> done;
    // A refused call is counted but leaves the earlier defaults in force.
    if (failDefaults)
    {
        done.SetException(std::make_exception_ptr(std::runtime_error("defaults refused")));
        return done.task();
    }
    defaults_ = std::move(defaults);
    defaultTexts_.clear();
    for (const auto& [key, value] : defaults_)
        defaultTexts_.insert_or_assign(key, Services::DefaultText(value));
    done.SetResult();
    return done.task();
}

Async::Task<void> FakeRemoteConfig::FetchAsync(Engine::TimeSpan maximumCacheAge)
{
    // Leaves no trace in the fetch records, unlike a failed fetch, which is recorded and reports
    // through its task.
    if (throwOnFetch)
        throw std::runtime_error("fetch could not start");
    fetchAges_.push_back(maximumCacheAge);
    fetches_.emplace_back();
    return fetches_.back().task();
}

void FakeRemoteConfig::CompleteFetch(bool success)
{
    if (fetches_.empty())
        throw std::logic_error("FakeRemoteConfig: no fetch is waiting");
    Async::TaskCompletionSource<void> fetch = fetches_.front();
    fetches_.pop_front();
    if (success)
    {
        // Copied now and not in FetchAsync, so values set while the fetch waited are included, and
        // before SetResult, so that whoever is waiting can activate them.
        fetched_ = server_;
        fetch.SetResult();
    }
    else
        fetch.SetException(std::make_exception_ptr(std::runtime_error("fetch failed: offline")));
}

Async::Task<bool> FakeRemoteConfig::ActivateAsync()
{
    ++activateCalls_;
    Async::TaskCompletionSource<bool> done;
    // Failing wins over holding when both are set.
    if (failActivations)
        done.SetException(std::make_exception_ptr(std::runtime_error("activation failed")));
    else if (holdActivations)
        activations_.push_back(done);
    else
        done.SetResult(ApplyFetched());
    return done.task();
}

void FakeRemoteConfig::CompleteActivation()
{
    if (activations_.empty())
        throw std::logic_error("FakeRemoteConfig: no activation is waiting");
    Async::TaskCompletionSource<bool> activation = activations_.front();
    activations_.pop_front();
    // Applied at release, so a fetch completed while the activation was held still counts.
    activation.SetResult(ApplyFetched());
}

bool FakeRemoteConfig::ApplyFetched()
{
    // A fetched set is applied once, so a second activation without a new fetch gives false. An
    // empty set still gives true.
    if (!fetched_)
        return false;
    // Replaces the whole active map: a key gone from the server falls back to its default.
    active_ = std::move(*fetched_);
    fetched_.reset();
    return true;
}

Services::RemoteConfigValue FakeRemoteConfig::GetValue(std::string_view key) const
{
    // Counted before the lookup, so reads of unknown keys count too.
    ++reads_[std::string(key)];
    if (auto found = active_.find(key); found != active_.end())
        return Services::RemoteConfigValue(found->second, Services::ValueSource::Remote);
    if (auto found = defaultTexts_.find(key); found != defaultTexts_.end())
        return Services::RemoteConfigValue(found->second, Services::ValueSource::Default);
    return Services::RemoteConfigValue();
}

std::size_t FakeRemoteConfig::ReadCount(const std::string& key) const
{
    auto found = reads_.find(key);
    return found == reads_.end() ? 0 : found->second;
}

} // namespace Engine::Testing
