// Obstacles read from GeoJSON (RFC 7946) and written as it. A reader takes a
// Polygon, a MultiPolygon, a Feature of either, a FeatureCollection or a
// GeometryCollection of them: of each polygon its outer ring and its holes.
// Either winding is read; the writer writes the rings as it is given them,
// each closed by its first position.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "world_file/world_description.h"

namespace world_file {

// A polygon's outer ring, counter-clockwise, and its holes as given, each
// without its closing position.
struct PolygonRings {
    std::vector<Point> outer;
    std::vector<std::vector<Point>> holes;
};

// The polygons, and the boundary: the one Feature whose properties hold
// "tamrel": "boundary".
struct GeoJsonRings {
    std::vector<PolygonRings> polygons;
    std::optional<std::vector<Point>> boundary;
};

// The polygons in the order the document holds them, and the boundary.
// Throws BadWorld naming `source`, the place in the document (a JSON
// pointer) and what is wrong when the text is not GeoJSON of polygons. The
// rings are not checked here: the caller names the obstacle that is wrong.
GeoJsonRings readGeoJsonRings(const std::string& text, const std::string& source);

// A FeatureCollection with a Feature for each polygon, in order, each ring
// closed and written as it comes, and a last one for the boundary marked
// "tamrel": "boundary".
std::string geoJsonTextOfRings(const GeoJsonRings& world);

} // namespace world_file
