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
        const std::uintptr_t at = (next_ + alignment - 1) & ~(alignment - 1);
        if (at + size > end_) [[unlikely]]
            return AllocateInNewBlock(size, alignment);
        next_ = at + size;
        return reinterpret_cast<void*>(at);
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
    [[gnu::noinline]] void* AllocateInNewBlock(std::size_t size, std::size_t alignment)
    {
        std::size_t capacity = blocks_.empty() ? 4096 : blocks_.back().size * 2;
        while (capacity < size + alignment)
            capacity *= 2;
        blocks_.push_back({std::make_unique_for_overwrite<std::byte[]>(capacity), capacity});
        next_ = reinterpret_cast<std::uintptr_t>(blocks_.back().memory.get());
        end_ = next_ + capacity;
        return Allocate(size, alignment);
    }

    struct Block
    {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };

    std::vector<Block> blocks_;
    std::uintptr_t next_ = 0; // the free part of the newest block
    std::uintptr_t end_ = 0;
};

} // namespace Di::Detail
