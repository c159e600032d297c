// Which boxes a segment between two nodes can reach, for many boxes at once:
// the trivial rejection of line clipping, with one bit per box and edge. A
// segment cannot reach a box when both its ends lie beyond the same edge.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/sight_scene.h"

class ReachMasks {
public:
    static constexpr int BOXES_PER_WORD = 64;
    static constexpr int EDGES = 4;

    // beyond(point, box, edge) tells whether a node at the point lies beyond
    // edge 0 to 3 of box 0 to boxCount - 1.
    template <typename BeyondEdge>
    ReachMasks(const SightScene& scene, int boxCount, BeyondEdge beyond);

    // Words of 64 boxes each: bit k of word w stands for box 64 * w + k.
    int wordCount() const { return words; }

    // The boxes of word w that the segment between nodes a and b can reach:
    // those that do not have both ends beyond one of their edges.
    std::uint64_t reachable(int a, int b, int word) const
    {
        const std::uint64_t* beyondA = masksOf(a, word);
        const std::uint64_t* beyondB = masksOf(b, word);
        const std::uint64_t beyondOneEdge = (beyondA[0] & beyondB[0]) | (beyondA[1] & beyondB[1])
            | (beyondA[2] & beyondB[2]) | (beyondA[3] & beyondB[3]);
        return ~beyondOneEdge & present[static_cast<std::size_t>(word)];
    }

    bool reaches(int a, int b, int box) const
    {
        return ((reachable(a, b, box / BOXES_PER_WORD) >> (box % BOXES_PER_WORD)) & 1U) != 0;
    }

private:
    // For each node and word, the four masks of the edges side by side.
    const std::uint64_t* masksOf(int node, int word) const
    {
        return &beyond[(static_cast<std::size_t>(node) * static_cast<std::size_t>(words)
                        + static_cast<std::size_t>(word))
                       * EDGES];
    }

    int words = 0;
    std::vector<std::uint64_t> beyond;
    // The bits that stand for a box at all.
    std::vector<std::uint64_t> present;
};

template <typename BeyondEdge>
ReachMasks::ReachMasks(const SightScene& scene, int boxCount, BeyondEdge beyondEdge)
{
    words = (boxCount + BOXES_PER_WORD - 1) / BOXES_PER_WORD;
    const std::size_t perNode = static_cast<std::size_t>(words);
    present.assign(perNode, 0);
    beyond.assign(static_cast<std::size_t>(scene.nodeCount()) * EDGES * perNode, 0);
    for (int box = 0; box < boxCount; ++box) {
        const std::size_t word = static_cast<std::size_t>(box / BOXES_PER_WORD);
        const std::uint64_t bit = std::uint64_t{1} << (box % BOXES_PER_WORD);
        present[word] |= bit;
        for (int node = 0; node < scene.nodeCount(); ++node) {
            std::uint64_t* masks = &beyond[(static_cast<std::size_t>(node) * perNode + word) * EDGES];
            for (int edge = 0; edge < EDGES; ++edge) {
                if (beyondEdge(scene.positionOf(node), box, edge)) {
                    masks[edge] |= bit;
                }
            }
        }
    }
}
