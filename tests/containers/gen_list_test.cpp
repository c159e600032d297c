/*
 * Checks the links, lookup and ownership of GenList, its nodes and the Set built on it. Each
 * Element adds its key to a shared static vector when destroyed, so a test can compare both the
 * order and the number of deletions. Elements on the stack serve as probes for lookups and are
 * recorded too when they go out of scope.
 */
#include "containers/gen_list.h"
#include "containers/set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An element that records the order in which elements are deleted.
struct Element {
    static std::vector<int> deletedKeys;
    Element(int key, double payload) : key(key), payload(payload) {}
    ~Element() { deletedKeys.push_back(key); }
    // Only the key counts, so two equal elements can still be told apart by payload.
    bool operator==(const Element& other) const { return key == other.key; }
    int key;
    double payload;
};
std::vector<int> Element::deletedKeys;

class ListTest : public ::testing::Test {
protected:
    void SetUp() override { Element::deletedKeys.clear(); }
};

// Follows the next links from the head; a Set can be passed as well.
std::vector<int> keysOf(const GenList<Element>& list)
{
    std::vector<int> keys;
    for (ListNode<Element>* node = list.getHead(); node != nullptr; node = node->getNext()) {
        keys.push_back(node->getData()->key);
    }
    return keys;
}

TEST_F(ListTest, AppendLinksBothWays)
{
    GenList<Element> list;
    Element probe(1, 0);
    EXPECT_EQ(list.find(&probe), nullptr);

    auto* first = new ListNode<Element>(new Element(1, 0), nullptr, nullptr);
    list.append(first);
    EXPECT_EQ(list.getHead(), first);
    EXPECT_EQ(list.getTail(), first);
    EXPECT_EQ(first->getPrev(), nullptr);
    EXPECT_EQ(first->getNext(), nullptr);

    auto* second = new ListNode<Element>(new Element(2, 0), nullptr, nullptr);
    list.append(second);
    EXPECT_EQ(first->getNext(), second);
    EXPECT_EQ(second->getPrev(), first);
    EXPECT_EQ(list.getTail(), second);
    EXPECT_EQ(list.getHead(), first);
}

TEST_F(ListTest, SetKeepsTheFirstOfEqualElements)
{
    Set<Element> set;
    ASSERT_TRUE(set.insert(new Element(5, 9.0)));
    Element duplicate(5, 1.0);
    // The rejected element lives on the stack, so a refused insert must leave it to the caller.
    // The payload of 9.0 below shows that the first element stayed.
    EXPECT_FALSE(set.insert(&duplicate));
    EXPECT_EQ(set.getHead()->getData()->payload, 9.0);
    EXPECT_EQ(set.getHead()->getNext(), nullptr);
    ASSERT_TRUE(set.insert(new Element(6, 0.0)));
    EXPECT_EQ(set.getTail()->getData()->key, 6);
    Element probe(6, 0);
    EXPECT_EQ(set.find(&probe), set.getTail());
}

TEST_F(ListTest, WalksInInsertionOrderAndDestroysFirstToLastOnce)
{
    {
        Set<Element> set;
        for (int key : {3, 1, 2}) {
            set.insert(new Element(key, 0));
        }
        EXPECT_EQ(keysOf(set), (std::vector<int>{3, 1, 2}));
    }
    // Read only after the set's scope has closed, when its destructor has deleted the elements.
    EXPECT_EQ(Element::deletedKeys, (std::vector<int>{3, 1, 2}));
    Element::deletedKeys.clear();
    { Set<Element> empty; }
    EXPECT_TRUE(Element::deletedKeys.empty());
}

TEST_F(ListTest, DestroyedNodeUnlinksItsNeighbours)
{
    auto* a = new ListNode<Element>(new Element(1, 0), nullptr, nullptr);
    auto* b = new ListNode<Element>(new Element(2, 0), nullptr, nullptr);
    auto* c = new ListNode<Element>(new Element(3, 0), nullptr, nullptr);
    // Both directions are set by hand, as no list is involved here.
    a->setNext(b);
    b->setPrev(a);
    b->setNext(c);
    c->setPrev(b);
    delete b;
    EXPECT_EQ(a->getNext(), c);
    EXPECT_EQ(c->getPrev(), a);
    // Checked before a and c are deleted, since their elements would add keys 1 and 3.
    EXPECT_EQ(Element::deletedKeys, (std::vector<int>{2}));
    delete a;
    delete c;
}

} // namespace
