/*
 * Turns a world and its settings into JSON text. worldJsonText opens the outer object, lets
 * writeWorld fill in the keys, then closes it before taking the text.
 */
#include "world_file/world_writer.h"

#include "world/poly.h"

namespace world_file {
namespace {

void writePair(JsonWriter& json, double x, double y)
{
    json.beginArray();
    json.value(x);
    json.value(y);
    json.endArray();
}

// A triangle becomes one inner array of three [x, y] pairs, in vertex order; with no polygons the
// outer array stays empty.
void writePolygons(JsonWriter& json, const GenArray<Poly>& polys)
{
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    for (int i = 0; i < polys.getLength(); ++i) {
        json.beginArray();
        for (int j = 0; j < polys.get(i)->getCount(); ++j) {
            const Vector corner = polys.get(i)->getVertex(j);
            writePair(json, corner.getX(), corner.getY());
        }
        json.endArray();
    }
    json.endArray();
}

} // namespace

void writeWorld(JsonWriter& json, const WorldView& world, const WorldSetting& setting)
{
    json.key("size");
    json.beginArray();
    json.value(setting.size.width);
    json.value(setting.size.height);
    json.endArray();
    json.key("seed");
    // This tests presence, not value: a seed of 0 is written as a number, and only an absent one
    // as null.
    if (setting.seed) {
        json.value(*setting.seed);
    } else {
        json.value(nullptr);
    }
    json.key("start");
    writePair(json, world.start.getX(), world.start.getY());
    json.key("goal");
    writePair(json, world.goal.getX(), world.goal.getY());
    json.key("cursor");
    // The cursor is an int pair, which writePair would convert to double.
    json.beginArray();
    json.value(setting.cursorX);
    json.value(setting.cursorY);
    json.endArray();
    json.key("polygons");
    writePolygons(json, world.obstacles);
}

std::string worldJsonText(const WorldView& world, const WorldSetting& setting, int version)
{
    JsonWriter json;
    json.beginObject(JsonWriter::Layout::ItemPerLine);
    // The key is left out when the versions match, so its absence means PROGRAM_VERSION.
    if (version != PROGRAM_VERSION) {
        json.key("version");
        json.value(version);
    }
    writeWorld(json, world, setting);
    json.endObject();
    return json.takeText();
}

} // namespace world_file
