#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Di::Detail
{

// A map from a non-null pointer to a small value, open-addressed in one array: the container's
// look-ups by type key and by object need no node per entry and hash nothing but the address.
template <class V>
class PointerMap
{
public:
    V* Find(const void* key)
    {
        if (size_ == 0)
            return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_)
        {
            if (slots_[i].key == key)
                return &slots_[i].value;
            if (slots_[i].key == nullptr)
                return nullptr;
        }
    }

    // The value under key, added as V{} when missing; `added` tells which.
    V& Insert(const void* key, bool& added)
    {
        if ((size_ + 1) * 2 > capacity_)
            Rehash(capacity_ == 0 ? 64 : capacity_ * 2);
        for (std::size_t i = Home(key);; i = (i + 1) & mask_)
        {
            if (slots_[i].key == key)
            {
                added = false;
                return slots_[i].value;
            }
            if (slots_[i].key == nullptr)
            {
                slots_[i].key = key;
                ++size_;
                added = true;
                return slots_[i].value;
            }
        }
    }

    std::size_t Size() const { return size_; }

    // Room for `count` entries without growing.
    void Reserve(std::size_t count)
    {
        if (count * 2 > capacity_)
            Rehash(std::bit_ceil(count * 2));
    }

private:
    struct Slot
    {
        const void* key = nullptr;
        V value{};
    };

    std::size_t Home(const void* key) const
    {
        // Fibonacci hashing spreads aligned addresses over the high bits.
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void Rehash(std::size_t capacity)
    {
        std::unique_ptr<Slot[]> old = std::move(slots_);
        const std::size_t oldCapacity = capacity_;
        slots_ = std::make_unique<Slot[]>(capacity);
        capacity_ = capacity;
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        for (std::size_t i = 0; i < oldCapacity; ++i)
        {
            if (old[i].key == nullptr)
                continue;
            std::size_t at = Home(old[i].key);
            while (slots_[at].key != nullptr)
                at = (at + 1) & mask_;
            slots_[at] = std::move(old[i]);
        }
    }

    std::unique_ptr<Slot[]> slots_;
    std::size_t capacity_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

} // namespace Di::Detail
