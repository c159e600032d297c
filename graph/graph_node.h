// The nodes of the navigation graph and their outgoing links.
#pragma once

#include "containers/gen_array.h"
#include "containers/set.h"

// One directed link to another node, known by its index in the graph. Two
// links are equal when they lead to the same node; the cost is not compared.
struct Adjacency {
    Adjacency(int target, double cost) : target(target), cost(cost) {}

    bool operator==(const Adjacency& other) const { return target == other.target; }

    int target;
    double cost;
};

// A node's links in the order they were added, for a range-for:
//   for (const Adjacency& link : node->linksInOrder()) ...
class LinkRange {
public:
    class Iterator {
    public:
        explicit Iterator(const ListNode<Adjacency>* at) : at(at) {}
        const Adjacency& operator*() const { return *at->getData(); }
        Iterator& operator++()
        {
            at = at->getNext();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at != other.at; }

    private:
        const ListNode<Adjacency>* at;
    };

    explicit LinkRange(const ListNode<Adjacency>* first) : first(first) {}
    Iterator begin() const { return Iterator(first); }
    Iterator end() const { return Iterator(nullptr); }

private:
    const ListNode<Adjacency>* first;
};

// The start (poly -1, vertex 0), the goal (poly -1, vertex 1) or corner
// `vertex` of polygon `poly`. A node stores no position: nodePosition reads it
// from the start, the goal or the polygon at each use.
class GraphNode {
public:
    // The distance estimate a node has before the builder sets it.
    static constexpr double UNSET_H = 100000.0;

    GraphNode(int poly, int vertex) : poly(poly), vertex(vertex), h(UNSET_H) {}

    GraphNode(const GraphNode&) = delete;
    GraphNode& operator=(const GraphNode&) = delete;

    int getPoly() const { return poly; }
    int getVertex() const { return vertex; }

    // The first of the links in the order they were added; null without links.
    ListNode<Adjacency>* firstLink() const { return links.getHead(); }
    LinkRange linksInOrder() const { return LinkRange(links.getHead()); }

    void setH(double value) { h = value; }
    double getH() const { return h; }

    // Adds a link unless the node has one to that target already: the first
    // cost given for a target wins, and the refused link is freed here.
    bool addLink(int target, double cost);

private:
    int poly;
    int vertex;
    Set<Adjacency> links;
    double h;
};
