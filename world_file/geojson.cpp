#include "world_file/geojson.h"

#include <nlohmann/json.hpp>


#include "world/poly.h"
#include "world_file/json_writer.h"

namespace world_file {
namespace {

using nlohmann::json;

class Reader {
public:
    explicit Reader(const std::string& source) : source(source) {}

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
            for (std::size_t k = 0; k < features.size(); ++k) {
                take(features[k], at + "/features/" + std::to_string(k));
            }
        } else if (type == "Feature") {
            const json& geometry = member(object, "geometry", at);
            // A feature without a place holds no obstacle.
            if (!geometry.is_null()) {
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
            fail(at + "/type", "a " + type + " holds no polygon: expected a Polygon, a MultiPolygon, a Feature, "
                                              "a FeatureCollection or a GeometryCollection");
        }
    }

    std::vector<std::vector<Point>> polygons;

private:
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

    const json& member(const json& object, const char* name, const std::string& at) const
    {
        const auto found = object.find(name);
        if (found == object.end()) {
            fail(at, std::string("the member \"") + name + "\" is missing");
        }
        return *found;
    }

    // The outer ring, the first of the polygon's rings.
    void polygon(const json& rings, const std::string& at)
    {
        if (!rings.is_array() || rings.empty()) {
            fail(at, "expected an array of rings, the outer one first");
        }
        const json& ring = rings[0];
        const std::string ringAt = at + "/0";
        if (!ring.is_array()) {
            fail(ringAt, "expected a ring, an array of positions");
        }
        std::vector<Point> corners;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            corners.push_back(position(ring[k], ringAt + "/" + std::to_string(k)));
        }
        if (corners.size() > 1 && corners.front().x == corners.back().x && corners.front().y == corners.back().y) {
            corners.pop_back();
        }
        polygons.push_back(std::move(corners));
    }

    // x and y of a position; an altitude after them is left out.
    Point position(const json& value, const std::string& at) const
    {
        if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) {
            fail(at, "expected a position [x, y], found " + value.dump());
        }
        return Point{value[0].get<double>(), value[1].get<double>()};
    }

    const std::string& source;
};

} // namespace

std::vector<std::vector<Point>> readGeoJsonPolygons(const std::string& text, const std::string& source)
{
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        throw BadWorld(source + ": not JSON: " + error.what());
    }
    Reader reader(source);
    reader.take(document, "");
    return std::move(reader.polygons);
}

std::string geoJsonText(const GenArray<Poly>& polys)
{
    JsonWriter json;
    json.beginObject(JsonWriter::Layout::ItemPerLine);
    json.key("type");
    json.rawValue("\"FeatureCollection\"");
    json.key("features");
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    for (int i = 0; i < polys.getLength(); ++i) {
        const Poly& poly = *polys.get(i);
        json.beginObject();
        json.key("type");
        json.rawValue("\"Feature\"");
        json.key("properties");
        json.beginObject();
        json.endObject();
        json.key("geometry");
        json.beginObject();
        json.key("type");
        json.rawValue("\"Polygon\"");
        json.key("coordinates");
        json.beginArray();
        json.beginArray();
        for (int j = 0; j <= poly.getCount(); ++j) {
            const Vector corner = poly.getVertex(j < poly.getCount() ? j : 0);
            json.beginArray();
            json.value(corner.getX());
            json.value(corner.getY());
            json.endArray();
        }
        json.endArray();
        json.endArray();
        json.endObject();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.takeText() + "\n";
}

} // namespace world_file
