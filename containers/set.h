// A list that refuses an element equal to one already present.
#pragma once

#include "containers/gen_list.h"

template <typename T>
class Set : public GenList<T> {
public:
    Set() = default;
    ~Set() override = default;

    // False when an equal element is present: the set is unchanged and the
    // caller still owns the item, so the first element inserted wins. Otherwise
    // the set takes the item and returns true.
    bool insert(T* item)
    {
        if (this->find(item) != nullptr) {
            return false;
        }
        this->append(new ListNode<T>(item, nullptr, nullptr));
        return true;
    }
};
