#pragma once

#include <cstddef>
#include <memory>

namespace Di::Detail
{

// What a container destroys when it ends, each object with its own way of going, newest first:
// whatever was made later may depend on what was made before it. Adding one is a store in the
// common case, so that the code made for each bound type stays small.
class OwnedList
{
public:
    OwnedList() = default;
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() { DestroyAll(); }

    void Add(void* object, void (*destroy)(void*))
    {
        if (size_ == capacity_)
            Grow(size_ + 1);
        items_[size_++] = {object, destroy};
    }

    std::size_t size() const { return size_; }

    void Reserve(std::size_t capacity)
    {
        if (capacity > capacity_)
            Grow(capacity);
    }

    // Newest first; an object its predecessor's destructor hands over still goes.
    void DestroyAll()
    {
        while (size_ > 0)
        {
            const Item item = items_[--size_];
            item.destroy(item.object);
        }
    }

private:
    struct Item
    {
        void* object;
        void (*destroy)(void*);
    };

    [[gnu::noinline]] void Grow(std::size_t atLeast)
    {
        std::size_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
        while (capacity < atLeast)
            capacity *= 2;
        auto items = std::make_unique_for_overwrite<Item[]>(capacity);
        for (std::size_t i = 0; i < size_; ++i)
            items[i] = items_[i];
        items_ = std::move(items);
        capacity_ = capacity;
    }

    std::unique_ptr<Item[]> items_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace Di::Detail
