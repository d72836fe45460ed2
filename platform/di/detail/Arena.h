#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Di::Detail
{

// Memory for the objects a container makes itself, taken in blocks and given back all at once
// when the container ends (it destroys the objects first): making a service costs no heap
// allocation of its own. Blocks double in size, from 4 KiB.
class Arena
{
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    void* Allocate(std::size_t size, std::size_t alignment)
    {
        if (void* place = TryAllocate(size, alignment))
            return place;
        NewBlock(size + alignment);
        return TryAllocate(size, alignment);
    }

    // Whether the address lies in the arena's memory (which holds nothing but what it gave).
    bool Contains(const void* address) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        for (const Block& block : blocks_)
        {
            const auto base = reinterpret_cast<std::uintptr_t>(block.memory.get());
            if (at - base < block.size)
                return true;
        }
        return false;
    }

private:
    void* TryAllocate(std::size_t size, std::size_t alignment)
    {
        if (blocks_.empty())
            return nullptr;
        const auto base = reinterpret_cast<std::uintptr_t>(blocks_.back().memory.get());
        const std::uintptr_t at = (base + used_ + alignment - 1) & ~(alignment - 1);
        if (at + size > base + capacity_)
            return nullptr;
        used_ = at + size - base;
        return reinterpret_cast<void*>(at);
    }

    [[gnu::noinline]] void NewBlock(std::size_t atLeast)
    {
        std::size_t capacity = capacity_ == 0 ? 4096 : capacity_ * 2;
        while (capacity < atLeast)
            capacity *= 2;
        blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(capacity), capacity});
        capacity_ = capacity;
        used_ = 0;
    }

    struct Block
    {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };

    std::vector<Block> blocks_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

} // namespace Di::Detail
