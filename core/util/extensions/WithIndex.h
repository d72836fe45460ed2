/*
 * Lets a range-based for loop see each element together with its position, without copying the
 * sequence. The view holds just a pointer to the range; its iterator moves the underlying iterator
 * and a counter in step, and the loop stops when the underlying iterator meets the range's own
 * end. The sequence must therefore outlive the view.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>

namespace Kestrix::Util
{

// Pairs each element of a sequence with its zero-based position, lazily and in order:
//     for (auto [item, index] : WithIndex(items)) ...
template <std::ranges::input_range R>
class WithIndexView : public std::ranges::view_interface<WithIndexView<R>>
{
    using Base = std::ranges::iterator_t<R>;

public:
    class Iterator
    {
    public:
        using value_type = std::pair<std::ranges::range_reference_t<R>, std::size_t>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Base it, std::size_t index) : it_(std::move(it)), index_(index) {}

        // The first half is the range's own reference type, so over a vector, assigning to the
        // item changes the element even when the pair itself is taken by value.
        value_type operator*() const { return {*it_, index_}; }
        Iterator& operator++()
        {
            ++it_;
            ++index_;
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& a, const std::ranges::sentinel_t<R>& end)
        {
            return a.it_ == end;
        }

    private:
        Base it_{};
        std::size_t index_ = 0;
    };

    explicit WithIndexView(R& range) : range_(&range) {}

    Iterator begin() const { return Iterator(std::ranges::begin(*range_), 0); }
    auto end() const { return std::ranges::end(*range_); }

private:
    R* range_;
};

template <std::ranges::input_range R>
WithIndexView<R> WithIndex(R& sequence)
{
    return WithIndexView<R>(sequence);
}

} // namespace Kestrix::Util
