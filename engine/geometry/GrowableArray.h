#pragma once
// A growable array of values in the manner of MFC's CArray: a size, a
// capacity and a grow-by step. Growing beyond the capacity allocates the
// larger of the new size and capacity + the larger of grow-by and the
// capacity itself (at least 4), so that appending one element at a time
// costs amortised constant time, and copies the elements; shrinking only
// lowers the size. New elements are default constructed.
#include <algorithm>
#include <cstddef>
#include <memory>

template <typename T>
class GrowableArray {
public:
    GrowableArray() = default;
    GrowableArray(const GrowableArray& other) { *this = other; }
    GrowableArray& operator=(const GrowableArray& other)
    {
        if (this != &other) {
            SetSize(other.m_size);
            std::copy(other.m_data.get(), other.m_data.get() + other.m_size, m_data.get());
        }
        return *this;
    }

    int GetSize() const { return m_size; }
    int GetUpperBound() const { return m_size - 1; }
    int GetCapacity() const { return m_capacity; }

    // growBy -1 keeps the grow-by step.
    void SetSize(int size, int growBy = -1)
    {
        if (growBy >= 0)
            m_growBy = growBy;
        if (size < 0)
            size = 0;
        if (size > m_capacity)
            Reallocate(std::max(size, m_capacity + std::max({m_growBy, m_capacity, 4})));
        for (int i = m_size; i < size; ++i)
            m_data[i] = T();
        m_size = size;
    }
    void FreeExtra()
    {
        if (m_capacity != m_size)
            Reallocate(m_size);
    }
    void RemoveAll() { m_size = 0; }

    T GetAt(int i) const { return m_data[i]; }
    void SetAt(int i, const T& value) { m_data[i] = value; }
    T& ElementAt(int i) { return m_data[i]; }
    const T& ElementAt(int i) const { return m_data[i]; }
    T* GetElement(int i) { return &m_data[i]; }
    const T* GetElement(int i) const { return &m_data[i]; }
    T& operator[](int i) { return m_data[i]; }
    const T& operator[](int i) const { return m_data[i]; }
    T* GetData() { return m_data.get(); }
    const T* GetData() const { return m_data.get(); }

    void SetAtGrow(int i, const T& value)
    {
        if (i >= m_size)
            SetSize(i + 1);
        m_data[i] = value;
    }
    int Add(const T& value)
    {
        const int at = m_size;
        SetAtGrow(at, value);
        return at;
    }
    void InsertAt(int i, const T& value, int count = 1)
    {
        if (count <= 0)
            return;
        const int old = m_size;
        if (i >= old) {
            SetSize(i + count);
        } else {
            SetSize(old + count);
            std::move_backward(m_data.get() + i, m_data.get() + old, m_data.get() + old + count);
        }
        std::fill(m_data.get() + i, m_data.get() + i + count, value);
    }
    void InsertAt(int i, const GrowableArray& other)
    {
        if (other.m_size == 0)
            return;
        const GrowableArray copy(other);  // other may be this array
        InsertAt(i, copy.m_data[0], copy.m_size);
        std::copy(copy.m_data.get(), copy.m_data.get() + copy.m_size, m_data.get() + i);
    }
    void RemoveAt(int i, int count = 1)
    {
        if (i < 0 || count <= 0 || i >= m_size)
            return;
        count = std::min(count, m_size - i);
        std::move(m_data.get() + i + count, m_data.get() + m_size, m_data.get() + i);
        m_size -= count;
    }

    // Memory held: the array object and its whole allocation.
    std::size_t SizeOf() const { return sizeof(*this) + static_cast<std::size_t>(m_capacity) * sizeof(T); }

private:
    void Reallocate(int capacity)
    {
        std::unique_ptr<T[]> data(capacity > 0 ? new T[static_cast<std::size_t>(capacity)] : nullptr);
        std::copy(m_data.get(), m_data.get() + std::min(m_size, capacity), data.get());
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<T[]> m_data;
    int m_size = 0;
    int m_capacity = 0;
    int m_growBy = 0;
};
