#pragma once

#include "platform/async/TaskCompletionSource.h"
#include "platform/services/remoteconfig/IRemoteConfig.h"

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Testing
{

// A remote-configuration service under the test's control. Defaults are taken at once unless a
// failure is set; fetches wait until the test completes them (a successful one fetches what
// the "server" holds); activations complete at once unless held or failing. Reads are counted
// per key.
class FakeRemoteConfig final : public Services::IRemoteConfig
{
public:
    Async::Task<void> SetDefaultsAsync(Services::RemoteConfigDefaults defaults) override;
    Async::Task<void> FetchAsync(Engine::TimeSpan maximumCacheAge) override;
    Async::Task<bool> ActivateAsync() override;
    Services::RemoteConfigValue GetValue(std::string_view key) const override;

    // Scripting.
    bool failDefaults = false;    // the defaults task fails
    bool throwOnFetch = false;    // FetchAsync throws before a task exists
    bool holdActivations = false; // activations wait for CompleteActivation
    bool failActivations = false; // activations fail
    void SetServerValue(const std::string& key, std::string text) { server_[key] = std::move(text); }
    // Ends the oldest fetch still waiting; a successful one takes the server's values.
    void CompleteFetch(bool success = true);
    // Ends the oldest held activation.
    void CompleteActivation();

    // What the service was asked.
    const Services::RemoteConfigDefaults& defaults() const { return defaults_; }
    std::size_t defaultsCalls() const { return defaultsCalls_; }
    const std::vector<Engine::TimeSpan>& fetchAges() const { return fetchAges_; }
    std::size_t pendingFetches() const { return fetches_.size(); }
    std::size_t activateCalls() const { return activateCalls_; }
    std::size_t pendingActivations() const { return activations_.size(); }
    std::size_t ReadCount(const std::string& key) const;

private:
    bool ApplyFetched();

    Services::RemoteConfigDefaults defaults_;
    std::map<std::string, std::string, std::less<>> defaultTexts_;
    std::map<std::string, std::string, std::less<>> server_;
    std::optional<std::map<std::string, std::string, std::less<>>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    std::deque<Async::TaskCompletionSource<void>> fetches_;
    std::deque<Async::TaskCompletionSource<bool>> activations_;
    std::vector<Engine::TimeSpan> fetchAges_;
    std::size_t defaultsCalls_ = 0;
    std::size_t activateCalls_ = 0;
    mutable std::map<std::string, std::size_t, std::less<>> reads_;
};

} // namespace Engine::Testing
