// An owning doubly linked list: each node owns one element.
#pragma once

// One link of a list. Destroying a node deletes its element and unlinks the
// node from its neighbours; it does not know its list.
template <typename T>
class ListNode {
public:
    ListNode(T* data, ListNode* prev, ListNode* next) : next(next), prev(prev), data(data) {}

    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;

    virtual ~ListNode()
    {
        if (data != nullptr) {
            delete data;
        }
        if (prev != nullptr) {
            prev->next = next;
        }
        if (next != nullptr) {
            next->prev = prev;
        }
    }

    ListNode* getNext() const { return next; }
    T* getData() const { return data; }
    ListNode* getPrev() const { return prev; }

    ListNode* setNext(ListNode* node)
    {
        next = node;
        return node;
    }

    ListNode* setPrev(ListNode* node)
    {
        prev = node;
        return node;
    }

private:
    ListNode* next;
    ListNode* prev;
    T* data;
};

// Known by its first and last node; walked from getHead with getNext.
template <typename T>
class GenList {
public:
    GenList() : head(nullptr), tail(nullptr) {}

    GenList(const GenList&) = delete;
    GenList& operator=(const GenList&) = delete;

    // Destroys the nodes first to last; each is the head when it goes, so its
    // successor's prev becomes null.
    virtual ~GenList()
    {
        while (head != nullptr) {
            ListNode<T>* following = head->getNext();
            delete head;
            head = following;
        }
    }

    // Takes ownership of the node and links it in after the tail.
    void append(ListNode<T>* node)
    {
        node->setPrev(tail);
        if (tail != nullptr) {
            tail->setNext(node);
        }
        node->setNext(nullptr);
        tail = node;
        if (head == nullptr) {
            head = node;
        }
    }

    // The first node from the head whose element equals the item (the node's
    // element on the left of the equality); null when there is none.
    ListNode<T>* find(T* item) const
    {
        for (ListNode<T>* node = head; node != nullptr; node = node->getNext()) {
            if (*node->getData() == *item) {
                return node;
            }
        }
        return nullptr;
    }

    ListNode<T>* getHead() const { return head; }
    ListNode<T>* getTail() const { return tail; }

private:
    ListNode<T>* head;
    ListNode<T>* tail;
};
