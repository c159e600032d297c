/*
 * Reads GeoJSON text into polygon rings with an optional boundary, and writes such rings back as a
 * FeatureCollection. Reading parses the whole document, then a Reader descends through collections
 * and features and gathers the polygons it meets in document order. Corners are held without the
 * closing repeat that GeoJSON rings carry: reading drops it and writing puts it back. Input that
 * cannot be used ends the read with a BadWorld naming the source and the place in the document.
 */
#include "world_file/geojson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "world_file/json_writer.h"

namespace world_file {
namespace {

using nlohmann::json;

// Serves one document: take is called on the root, then rings and boundary are moved out. It keeps
// a reference to the source name, which must outlive it.
class Reader {
public:
    explicit Reader(const std::string& source) : source(source) {}

    // Calls itself for nested objects, adding to the path as it goes down, so a fault in the third
    // feature's outer ring is reported at /features/2/geometry/coordinates/0. The root's path is
    // empty.
    void take(const json& object, const std::string& at)
    {
        if (!object.is_object()) {
            fail(at, "expected a GeoJSON object, found " + std::string(object.type_name()));
        }
        const std::string type = typeOf(object, at);
        if (type == "FeatureCollection") {
            const json& features = member(object, "features", at);
            if (!features.is_array()) {
                fail(at + "/features", "expected an array of features");
            }
            // An empty array is accepted and adds no polygon.
            for (std::size_t k = 0; k < features.size(); ++k) {
                take(features[k], at + "/features/" + std::to_string(k));
            }
        } else if (type == "Feature") {
            const json& geometry = member(object, "geometry", at);
            // A feature without a place holds no obstacle; one marked as the
            // boundary is the area to stay in.
            const auto properties = object.find("properties");
            // The json default makes value return whatever the member holds, so a mark that is a
            // number or is absent compares unequal instead of throwing a type error.
            const bool bounds = properties != object.end() && properties->is_object()
                                && properties->value("tamrel", json()) == "boundary";
            // Tested before the null check: a boundary without a geometry is an error, whereas
            // another feature without one is passed over.
            if (bounds) {
                takeBoundary(geometry, at + "/geometry");
            } else if (!geometry.is_null()) {
                take(geometry, at + "/geometry");
            }
        } else if (type == "GeometryCollection") {
            const json& geometries = member(object, "geometries", at);
            if (!geometries.is_array()) {
                fail(at + "/geometries", "expected an array of geometries");
            }
            for (std::size_t k = 0; k < geometries.size(); ++k) {
                take(geometries[k], at + "/geometries/" + std::to_string(k));
            }
        } else if (type == "Polygon") {
            polygon(member(object, "coordinates", at), at + "/coordinates");
        } else if (type == "MultiPolygon") {
            const json& polygons = member(object, "coordinates", at);
            if (!polygons.is_array()) {
                fail(at + "/coordinates", "expected an array of polygons");
            }
            for (std::size_t k = 0; k < polygons.size(); ++k) {
                polygon(polygons[k], at + "/coordinates/" + std::to_string(k));
            }
        } else {
            // Other types, such as a Point or a LineString, are refused and not skipped, so a
            // single one inside a collection stops the whole read.
            fail(at + "/type", "a " + type + " holds no polygon: expected a Polygon, a MultiPolygon, a Feature, "
                                              "a FeatureCollection or a GeometryCollection");
        }
    }

    std::vector<PolygonRings> rings;
    std::optional<std::vector<Point>> boundary;

private:
    // Borrows polygon() so that the boundary gets the same checks and winding as an obstacle, then
    // takes the result off the obstacle list again.
    void takeBoundary(const json& geometry, const std::string& at)
    {
        const std::size_t before = rings.size();
        if (geometry.is_object() && typeOf(geometry, at) == "Polygon") {
            polygon(member(geometry, "coordinates", at), at + "/coordinates");
        }
        // The count comes first: when the geometry was no Polygon nothing was added, and back()
        // must not be reached on a list that may be empty. The last test refuses a second
        // boundary.
        if (rings.size() != before + 1 || !rings.back().holes.empty() || boundary) {
            fail(at, "the boundary must be one Polygon of one ring, given once");
        }
        boundary = rings.back().outer;
        rings.pop_back();
    }

    // Gives the ring's corners in their order, without the closing one: (0,0), (4,0), (4,3), (0,0)
    // becomes three corners. A ring left open is taken as it is.
    std::vector<Point> ringAt(const json& ring, const std::string& at) const
    {
        if (!ring.is_array()) {
            fail(at, "expected a ring, an array of positions");
        }
        std::vector<Point> corners;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            corners.push_back(position(ring[k], at + "/" + std::to_string(k)));
        }
        // Compares exactly, so an end that is nearly the start remains a corner. The size test
        // keeps a lone position from being matched with itself and dropped.
        if (corners.size() > 1 && corners.front().x == corners.back().x && corners.front().y == corners.back().y) {
            corners.pop_back();
        }
        return corners;
    }

    // Marked noreturn because callers such as member go on to use what they have just checked.
    [[noreturn]] void fail(const std::string& at, const std::string& what) const
    {
        throw BadWorld(source + ": " + (at.empty() ? "the document" : at) + ": " + what);
    }

    std::string typeOf(const json& object, const std::string& at) const
    {
        const json& type = member(object, "type", at);
        if (!type.is_string()) {
            fail(at + "/type", "expected the name of a GeoJSON type");
        }
        return type.get<std::string>();
    }

    // The reference points into the parsed document, so it holds only while that document lives.
    const json& member(const json& object, const char* name, const std::string& at) const
    {
        const auto found = object.find(name);
        if (found == object.end()) {
            fail(at, std::string("the member \"") + name + "\" is missing");
        }
        return *found;
    }

    // The outer ring, the first of the polygon's rings, and its holes.
    void polygon(const json& given, const std::string& at)
    {
        if (!given.is_array() || given.empty()) {
            fail(at, "expected an array of rings, the outer one first");
        }
        std::vector<Point> corners = ringAt(given[0], at + "/0");
        // A negative area means clockwise: (0,0), (0,3), (4,0) gives -6 and is reversed. An area
        // of zero leaves the order alone, and holes keep the order they were given in.
        if (signedArea(corners) < 0) {
            std::reverse(corners.begin(), corners.end());
        }
        PolygonRings made{corners, {}};
        for (std::size_t k = 1; k < given.size(); ++k) {
            made.holes.push_back(ringAt(given[k], at + "/" + std::to_string(k)));
        }
        rings.push_back(std::move(made));
    }

    // x and y of a position; an altitude after them is left out.
    Point position(const json& value, const std::string& at) const
    {
        // The order of the tests matters: the two elements may be looked at only once the value is
        // known to be an array of at least two.
        if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) {
            fail(at, "expected a position [x, y], found " + value.dump());
        }
        return Point{value[0].get<double>(), value[1].get<double>()};
    }

    // The shoelace sum over the sides, the last one running back to corner 0. It is positive for
    // counter-clockwise corners with y upwards, and 0 for an empty ring.
    static double signedArea(const std::vector<Point>& corners)
    {
        double twice = 0;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const Point& a = corners[k];
            const Point& b = corners[(k + 1) % corners.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return twice / 2;
    }

    const std::string& source;
};

} // namespace

GeoJsonRings readGeoJsonRings(const std::string& text, const std::string& source)
{
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        // Parse errors become BadWorld too, so a caller has one exception type to catch for bad
        // input.
        throw BadWorld(source + ": not JSON: " + error.what());
    }
    Reader reader(source);
    reader.take(document, "");
    return GeoJsonRings{std::move(reader.rings), std::move(reader.boundary)};
}

namespace {

// The loop runs one step past the last corner and writes corner 0 again there, since a GeoJSON
// ring ends where it began: three corners make four positions.
void ringText(JsonWriter& json, const std::vector<Point>& ring)
{
    json.beginArray();
    for (std::size_t k = 0; k <= ring.size(); ++k) {
        const Point& corner = ring[k < ring.size() ? k : 0];
        json.beginArray();
        json.value(corner.x);
        json.value(corner.y);
        json.endArray();
    }
    json.endArray();
}

// Writes one Polygon feature; the first ring given must be the outer one.
void featureText(JsonWriter& json, const std::vector<std::vector<Point>>& rings, bool boundary)
{
    json.beginObject();
    json.key("type");
    // rawValue is handed finished JSON, so the quotation marks are part of the text passed.
    json.rawValue("\"Feature\"");
    json.key("properties");
    json.beginObject();
    // The same mark that take looks for; without it the boundary would be read back as an
    // obstacle. Other features get an empty properties object.
    if (boundary) {
        json.key("tamrel");
        json.rawValue("\"boundary\"");
    }
    json.endObject();
    json.key("geometry");
    json.beginObject();
    json.key("type");
    json.rawValue("\"Polygon\"");
    json.key("coordinates");
    json.beginArray();
    for (const std::vector<Point>& ring : rings) {
        ringText(json, ring);
    }
    json.endArray();
    json.endObject();
    json.endObject();
}

} // namespace

std::string geoJsonTextOfRings(const GeoJsonRings& world)
{
    JsonWriter json;
    json.beginObject(JsonWriter::Layout::ItemPerLine);
    json.key("type");
    json.rawValue("\"FeatureCollection\"");
    json.key("features");
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    for (const PolygonRings& polygon : world.polygons) {
        // The outer ring goes before the holes, the order in which polygon() reads them.
        std::vector<std::vector<Point>> rings{polygon.outer};
        rings.insert(rings.end(), polygon.holes.begin(), polygon.holes.end());
        featureText(json, rings, false);
    }
    // Passed as a single ring, since takeBoundary refuses one with holes.
    if (world.boundary) {
        featureText(json, {*world.boundary}, true);
    }
    json.endArray();
    json.endObject();
    return json.takeText() + "\n";
}

} // namespace world_file
