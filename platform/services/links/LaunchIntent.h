#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Services
{

// The intent that opened the app's activity, with its extras: what a handler writes there stays
// while the activity shows that intent, so a link seen again with it can be told from a new one.
class LaunchIntent
{
public:
    bool HasExtra(std::string_view name) const { return extras_.find(name) != extras_.end(); }
    // Empty when the extra is not there.
    std::string GetStringExtra(std::string_view name) const
    {
        const auto found = extras_.find(name);
        return found == extras_.end() ? std::string() : found->second;
    }
    void PutExtra(std::string name, std::string value) { extras_.insert_or_assign(std::move(name), std::move(value)); }

private:
    std::map<std::string, std::string, std::less<>> extras_;
};

} // namespace Services
