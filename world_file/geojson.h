// Obstacles read from GeoJSON (RFC 7946) and written as it. A reader takes a
// Polygon, a MultiPolygon, a Feature of either, a FeatureCollection or a
// GeometryCollection of them, and of each polygon its outer ring: a hole
// lies inside its obstacle, where no route from outside goes, so an obstacle
// is taken whole. Either winding is read; the writer writes the standard
// one, counter-clockwise, each ring closed by its first position.
#pragma once

#include <string>
#include <vector>

#include "containers/gen_array.h"
#include "world_file/world_description.h"

class Poly;

namespace world_file {

// The polygons' outer rings in the order the document holds them, each in
// its own winding, without the closing position: the caller turns them and
// numbers their corners in its messages as the document does. Throws BadWorld naming
// `source`, the place in the document (a JSON pointer) and what is wrong
// when the text is not GeoJSON of polygons. The corners are not checked
// for convexity here: the caller names the obstacle that is not.
std::vector<std::vector<Point>> readGeoJsonPolygons(const std::string& text, const std::string& source);

// A FeatureCollection with a Feature for each polygon, in order, its one
// ring closed.
std::string geoJsonText(const GenArray<Poly>& polys);

} // namespace world_file
