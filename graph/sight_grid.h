// A broad phase for line of sight: a uniform grid over the polygons' bounding
// boxes, so that a segment is tested only against polygons it can reach.
#pragma once

#include <vector>

#include "graph/sight_scene.h"

class SightGrid {
public:
    // Made over the scene's polygons; valid as long as the scene.
    explicit SightGrid(const SightScene& scene);

    // Whether SightScene::crosses holds for the segment and any polygon.
    // Polygons whose box, widened by REACH_MARGIN, lies off the segment's
    // path are not asked: no side of theirs comes near it. The polygons of
    // the segment's end nodes (-1 for none) and the one that blocked the last
    // segment are asked first.
    bool anyPolygonCrosses(const SightScene::Segment& segment, int polygonOfA, int polygonOfB);

    // How far beyond a polygon's box a segment still counts as reaching it:
    // far more than the crossing tolerance and the rounding of the crossing
    // point for coordinates within the world's range.
    static constexpr double REACH_MARGIN = 1.0;

private:
    int columnOf(double x) const;
    int rowOf(double y) const;
    bool testCell(int column, int row, const SightScene::Segment& segment);
    bool testPolygon(int polygon, const SightScene::Segment& segment);

    const SightScene& scene;

    double left = 0;
    double bottom = 0;
    double cellSize = 1;
    double perCell = 1;
    int columns = 0;
    int rows = 0;
    // The polygons whose widened box overlaps each cell, row by row: cell k
    // holds cellPolygons[cellStart[k] .. cellStart[k + 1]).
    std::vector<int> cellStart;
    std::vector<int> cellPolygons;
    // The query that last tested each polygon, so that one is asked once.
    std::vector<unsigned> testedBy;
    unsigned query = 0;
    // The segment of the current query, from its first end.
    double directionX = 0;
    double directionY = 0;
    double reach = 0;
    // The side that blocked the last blocked segment, or -1.
    int lastBlockingSide = -1;
};
