#pragma once

#include "platform/di/SignalBus.h"
#include "platform/engine/Event.h"

#include <string>
#include <vector>

namespace Kestrix::Testing
{

// Records the chosen signals of a bus in the order they fire, by the name the test gives each.
//   SignalProbe probe(bus);
//   probe.Record<LevelUpSignal>("LevelUp");
//   ... EXPECT_EQ(probe.fired, (std::vector<std::string>{"LevelUp"}));
class SignalProbe
{
public:
    explicit SignalProbe(Di::SignalBus& bus) : bus_(bus) {}

    template <class Signal>
    void Record(std::string name)
    {
        connections_.emplace_back(
            bus_.Subscribe<Signal>([this, name = std::move(name)](const Signal&) { fired.push_back(name); }));
    }

    // Also hands each fired signal to the given handler (to keep its fields).
    template <class Signal, class Handler>
    void Record(std::string name, Handler handler)
    {
        connections_.emplace_back(bus_.Subscribe<Signal>(
            [this, name = std::move(name), handler = std::move(handler)](const Signal& signal)
            {
                fired.push_back(name);
                handler(signal);
            }));
    }

    std::vector<std::string> fired;

private:
    Di::SignalBus& bus_;
    std::vector<Engine::ScopedConnection> connections_;
};

} // namespace Kestrix::Testing
