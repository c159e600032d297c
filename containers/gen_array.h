// A growable array of owned item pointers with stable indices.
#pragma once

#include <climits>
#include <new>

// Items are added at the end and never moved, so an index names one item for
// as long as it stays in the array. The array deletes its items through their
// own type when it is cleared or destroyed.
template <typename T>
class GenArray {
public:
    // A negative capacity counts as a huge one: the allocation fails with the
    // standard out-of-memory exception rather than yielding a shorter buffer.
    GenArray(int capacity, int growBy)
        : reuseEmptySlots(false), capacity(capacity), growBy(growBy), length(0),
          items(new T*[static_cast<std::size_t>(checkedCapacity(capacity))])
    {
    }

    GenArray(const GenArray&) = delete;
    GenArray& operator=(const GenArray&) = delete;

    virtual ~GenArray()
    {
        if (items == nullptr) {
            return;
        }
        for (int i = 0; i < length && i < capacity; ++i) {
            if (items[i] != nullptr) {
                delete items[i];
                items[i] = nullptr;
            }
        }
        delete[] items;
        items = nullptr;
    }

    // Takes ownership of the item and returns its index.
    int add(T* item)
    {
        if (reuseEmptySlots) {
            for (int i = 0; i < length; ++i) {
                if (items[i] == nullptr) {
                    items[i] = item;
                    return i;
                }
            }
        }
        if (length >= capacity) {
            grow();
        }
        items[length] = item;
        return length++;
    }

    // Lends the item at index; null outside [0, length) and for an emptied slot.
    T* get(int index) const
    {
        if (index < 0 || index >= length) {
            return nullptr;
        }
        return items[index];
    }

    int getLength() const { return length; }

    // Empties the slot without deleting the item, which the caller now owns.
    void detach(int index)
    {
        if (index < 0 || index >= length) {
            return;
        }
        items[index] = nullptr;
    }

    // Deletes every item; the capacity and the buffer stay as they are.
    void clear()
    {
        for (int i = 0; i < length; ++i) {
            T* item = items[i];
            if (item != nullptr) {
                detach(i);
                delete item;
            }
        }
        length = 0;
    }

private:
    static int checkedCapacity(int requested)
    {
        if (requested < 0) {
            throw std::bad_alloc();
        }
        return requested;
    }

    // Linear growth by the fixed step: only pointers are copied.
    void grow()
    {
        const int oldCapacity = capacity;
        if (growBy < 1 || oldCapacity > INT_MAX - growBy) {
            throw std::bad_alloc();
        }
        T** grown = new T*[static_cast<std::size_t>(oldCapacity + growBy)];
        for (int i = 0; i < oldCapacity; ++i) {
            grown[i] = items[i];
        }
        delete[] items;
        items = grown;
        capacity = oldCapacity + growBy;
    }

    bool reuseEmptySlots;
    int capacity;
    int growBy;
    int length;
    T** items;
};
