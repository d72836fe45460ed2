#pragma once

#include <bit>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Di::Detail
{

// A growing list whose items never move, so references to them stay valid while more are added:
// items live in blocks of 64, 128, 256, ... and only a new block allocates.
template <class T>
class StableList
{
public:
    StableList() = default;
    StableList(const StableList&) = delete;
    StableList& operator=(const StableList&) = delete;
    ~StableList()
    {
        // Newest first, block by block: every block but the last is full.
        for (std::size_t b = blocks_.size(); b-- > 0;)
        {
            T* const begin = blocks_[b];
            T* item = b + 1 == blocks_.size() ? next_ : begin + BlockSize(b);
            if constexpr (!std::is_trivially_destructible_v<T>)
                while (item != begin)
                    std::destroy_at(--item);
            std::allocator<T>().deallocate(begin, BlockSize(b));
        }
    }

    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        if (next_ == end_)
        {
            const std::size_t size = BlockSize(blocks_.size());
            blocks_.push_back(std::allocator<T>().allocate(size));
            next_ = blocks_.back();
            end_ = next_ + size;
        }
        T* item = std::construct_at(next_, std::forward<Args>(args)...);
        ++next_;
        ++size_;
        return *item;
    }

    // Calls f(item) for every item, in order.
    template <class F>
    void ForEach(F&& f)
    {
        std::size_t left = size_;
        for (std::size_t b = 0; b < blocks_.size() && left > 0; ++b)
        {
            const std::size_t count = left < BlockSize(b) ? left : BlockSize(b);
            for (std::size_t i = 0; i < count; ++i)
                f(blocks_[b][i]);
            left -= count;
        }
    }

    T& operator[](std::size_t i)
    {
        const auto [block, offset] = Locate(i);
        return blocks_[block][offset];
    }
    const T& operator[](std::size_t i) const
    {
        const auto [block, offset] = Locate(i);
        return blocks_[block][offset];
    }

    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t First = 64;

    static std::size_t BlockSize(std::size_t block) { return First << block; }
    // Block b starts at item First * (2^b - 1).
    static std::pair<std::size_t, std::size_t> Locate(std::size_t i)
    {
        const std::size_t scaled = i / First + 1;
        const std::size_t block = static_cast<std::size_t>(std::bit_width(scaled)) - 1;
        return {block, i - First * ((std::size_t{1} << block) - 1)};
    }

    std::vector<T*> blocks_;
    T* next_ = nullptr; // where the next item goes in the last block
    T* end_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace Di::Detail
