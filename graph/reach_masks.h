// Which boxes a segment between two nodes can reach, for many boxes at once:
// the trivial rejection of line clipping, with one bit per box and edge. A
// segment cannot reach a box when both its ends lie beyond the same edge.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "graph/sight_scene.h"

class ReachMasks {
public:
    static constexpr int BOXES_PER_WORD = 64;
    static constexpr int EDGES = 4;

    // Boxes 0 to boxCount - 1, whose edges keyOf(box, edge) gives: edge 0
    // the least x, 1 the greatest x, 2 the least y, 3 the greatest y. A node
    // lies beyond a least edge when its coordinate + margin is below it, and
    // beyond a greatest edge when its coordinate - margin is above it.
    template <typename KeyOf>
    ReachMasks(const SightScene& scene, int boxCount, double margin, KeyOf keyOf);

    // Words of 64 boxes each: bit k of word w stands for box 64 * w + k.
    int wordCount() const { return words; }

    // Writes, word by word, the boxes that the segment between nodes a and b
    // can reach: those that do not have both ends beyond one of their edges.
    void reachable(int a, int b, std::uint64_t* into) const
    {
        const std::uint64_t* beyondA = masksOf(a);
        const std::uint64_t* beyondB = masksOf(b);
        for (int word = 0; word < words; ++word, beyondA += EDGES, beyondB += EDGES) {
            into[word] = ~((beyondA[0] & beyondB[0]) | (beyondA[1] & beyondB[1]) | (beyondA[2] & beyondB[2])
                           | (beyondA[3] & beyondB[3]));
        }
    }

private:
    // For each node and word, the four masks of the edges side by side. The
    // bits of the last word that stand for no box are set in every node's
    // first mask, so that no box is found there.
    const std::uint64_t* masksOf(int node) const
    {
        return beyond.data() + static_cast<std::size_t>(node) * static_cast<std::size_t>(words) * EDGES;
    }

    int words = 0;
    std::vector<std::uint64_t> beyond;
};

template <typename KeyOf>
ReachMasks::ReachMasks(const SightScene& scene, int boxCount, double margin, KeyOf keyOf)
{
    words = (boxCount + BOXES_PER_WORD - 1) / BOXES_PER_WORD;
    const std::size_t perNode = static_cast<std::size_t>(words);
    const std::size_t count = static_cast<std::size_t>(boxCount);
    const auto bitOf = [](int box) { return std::uint64_t{1} << (box % BOXES_PER_WORD); };
    beyond.assign(static_cast<std::size_t>(scene.nodeCount()) * perNode * EDGES, 0);

    // Edge by edge, the boxes in the order of their key: a node lies beyond
    // the edge of a run of them, found by one binary search, whose mask is
    // made once. A NaN key is sorted where no node can lie beyond it, as no
    // comparison with NaN holds; a NaN coordinate finds an empty run too.
    std::vector<int> order(count);
    std::vector<double> keys(count);
    std::vector<double> sortedKeys(count);
    std::vector<std::uint64_t> runs((count + 1) * perNode, 0);
    for (int edge = 0; edge < EDGES; ++edge) {
        const bool least = edge % 2 == 0;
        for (int box = 0; box < boxCount; ++box) {
            const double key = keyOf(box, edge);
            keys[static_cast<std::size_t>(box)] = std::isnan(key) ? (least ? -INFINITY : INFINITY) : key;
        }
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&keys](int a, int b) {
            return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
        });
        // runs[i]: the boxes order[i ..] for a least edge, order[.. i) for a
        // greatest one.
        std::fill(runs.begin(), runs.end(), 0);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = least ? count - 1 - k : k;
            const int box = order[i];
            sortedKeys[i] = keys[static_cast<std::size_t>(box)];
            const std::size_t into = least ? i : i + 1;
            const std::size_t from = least ? i + 1 : i;
            for (std::size_t w = 0; w < perNode; ++w) {
                runs[into * perNode + w] = runs[from * perNode + w];
            }
            runs[into * perNode + static_cast<std::size_t>(box / BOXES_PER_WORD)] |= bitOf(box);
        }
        for (int node = 0; node < scene.nodeCount(); ++node) {
            const SightScene::Point& p = scene.positionOf(node);
            const double coordinate = edge < 2 ? p.x : p.y;
            // The boxes whose key lies above coordinate + margin, or below
            // coordinate - margin.
            const std::size_t run = least
                ? static_cast<std::size_t>(std::upper_bound(sortedKeys.begin(), sortedKeys.end(), coordinate + margin)
                                           - sortedKeys.begin())
                : static_cast<std::size_t>(std::lower_bound(sortedKeys.begin(), sortedKeys.end(), coordinate - margin)
                                           - sortedKeys.begin());
            std::uint64_t* masks = beyond.data() + static_cast<std::size_t>(node) * perNode * EDGES;
            for (std::size_t w = 0; w < perNode; ++w) {
                masks[w * EDGES + static_cast<std::size_t>(edge)] = runs[run * perNode + w];
            }
        }
    }
    if (boxCount % BOXES_PER_WORD != 0) {
        const std::uint64_t absent = ~std::uint64_t{0} << (boxCount % BOXES_PER_WORD);
        for (int node = 0; node < scene.nodeCount(); ++node) {
            beyond[(static_cast<std::size_t>(node) * perNode + perNode - 1) * EDGES] |= absent;
        }
    }
}
