#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace Engine::Testing
{

// Puts the process in a time zone given as a POSIX rule for the life of the object, so tests of
// local time need no zone database; the previous zone comes back afterwards.
class ScopedTimeZone
{
public:
    static constexpr const char* CentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
    static constexpr const char* EasternUs = "EST5EDT,M3.2.0,M11.1.0";

    explicit ScopedTimeZone(const char* rule)
    {
        if (const char* old = std::getenv("TZ"))
        {
            hadZone_ = true;
            oldZone_ = old;
        }
        Use(rule);
    }
    ~ScopedTimeZone()
    {
        if (hadZone_)
            setenv("TZ", oldZone_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    void Use(const char* rule)
    {
        setenv("TZ", rule, 1);
        tzset();
    }

private:
    bool hadZone_ = false;
    std::string oldZone_;
};

} // namespace Engine::Testing
