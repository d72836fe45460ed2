#pragma once

#include <algorithm>
#include <cstring>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Di::Detail
{

// A growing array of plain records with its size kept as a count, for the container's tables:
// the size is read on every look-up, adding a record is a store in the common case, and new
// records are copies of one blank rather than constructed one by one.
template <class T>
class FlatArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    FlatArray() = default;
    FlatArray(const FlatArray&) = delete;
    FlatArray& operator=(const FlatArray&) = delete;
    ~FlatArray()
    {
        if (data_ != nullptr)
            std::allocator<T>().deallocate(data_, capacity_);
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    // In line: adding a record is a store in the common case.
    [[gnu::always_inline]] void push_back(const T& item)
    {
        if (size_ == capacity_)
            Grow(size_ + 1);
        std::construct_at(data_ + size_, item);
        ++size_;
    }

    // Adds `count` records, written by the caller, within the capacity reserved.
    T* Extend(std::size_t count)
    {
        T* added = data_ + size_;
        size_ += count;
        return added;
    }

    void reserve(std::size_t capacity)
    {
        if (capacity > capacity_)
            Grow(capacity);
    }

    // New records are all zero bytes, which T must read as blank.
    void resize(std::size_t size)
    {
        if (size <= size_)
        {
            size_ = size;
            return;
        }
        reserve(size);
        std::memset(static_cast<void*>(data_ + size_), 0, (size - size_) * sizeof(T));
        size_ = size;
    }

private:
    [[gnu::noinline]] void Grow(std::size_t atLeast)
    {
        std::size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
        while (capacity < atLeast)
            capacity *= 2;
        T* data = std::allocator<T>().allocate(capacity);
        if (data_ != nullptr)
        {
            std::uninitialized_copy_n(data_, size_, data);
            std::allocator<T>().deallocate(data_, capacity_);
        }
        data_ = data;
        capacity_ = capacity;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace Di::Detail
