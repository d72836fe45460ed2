#pragma once

#include "platform/runtime/IRandomSource.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Engine::Testing
{

// Answers the draws it is given, in order, and counts them; running out is a test error.
class ScriptedRandomSource final : public IRandomSource
{
public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(std::vector<double> draws) : draws_(std::move(draws)) {}

    void Add(std::vector<double> draws) { draws_.insert(draws_.end(), draws.begin(), draws.end()); }

    double NextDouble() override
    {
        if (next_ >= draws_.size())
            throw std::logic_error("the scripted random source has no draw left");
        return draws_[next_++];
    }

    std::size_t drawn() const { return next_; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

} // namespace Engine::Testing
