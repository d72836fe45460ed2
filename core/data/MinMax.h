/*
 * Carries the two bounds as given, without checking or swapping their order; equality compares
 * both members with T's own operator.
 */
#pragma once

#include <utility>

namespace Kestrix::Util
{

// An immutable pair of bounds.
template <class T>
class MinMax
{
public:
    MinMax(T min, T max) : min_(std::move(min)), max_(std::move(max)) {}

    const T& Min() const { return min_; }
    const T& Max() const { return max_; }

    bool operator==(const MinMax&) const = default;

private:
    T min_;
    T max_;
};

} // namespace Kestrix::Util
