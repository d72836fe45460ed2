#pragma once

#include "platform/runtime/IRandomSource.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine::Testing
{

// Answers the draws it is given, in order, and counts them; running out is a test error. Each
// scripted draw is a position in [0, 1]: NextDouble answers it as it is, a float range maps it
// onto [min, max] (1 gives max), an int range onto [min, max) (1 gives max - 1).
class ScriptedRandomSource final : public IRandomSource
{
public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(std::vector<double> draws) : draws_(std::move(draws)) {}

    void Add(std::vector<double> draws) { draws_.insert(draws_.end(), draws.begin(), draws.end()); }

    double NextDouble() override { return Take(); }

    float Range(float min, float max) override
    {
        if (min > max)
            std::swap(min, max);
        return min + static_cast<float>(Take()) * (max - min);
    }

    int Range(int min, int max) override
    {
        if (min > max)
            std::swap(min, max);
        const double u = Take();
        if (min == max)
            return min;
        const int offset = static_cast<int>(std::floor(u * (max - min)));
        return std::clamp(min + offset, min, max - 1);
    }

    std::size_t drawn() const { return next_; }
    std::size_t left() const { return draws_.size() - next_; }

private:
    double Take()
    {
        if (next_ >= draws_.size())
            throw std::logic_error("the scripted random source has no draw left");
        return draws_[next_++];
    }

    std::vector<double> draws_;
    std::size_t next_ = 0;
};

} // namespace Engine::Testing
