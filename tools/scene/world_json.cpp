/*
 * Turns the world in the program's globals into JSON. worldJsonText opens the object, has
 * writeWorld fill it and takes the finished text; another caller can have writeWorld fill an
 * object of its own. The globals are read at the time of the call, so the text holds the world as
 * it stands then.
 */
#include "tools/scene/world_json.h"

#include "app/program_world.h"
#include "app/globals.h"
#include "world/poly.h"

namespace scene {
namespace {

void writePair(JsonWriter& json, double x, double y)
{
    json.beginArray();
    json.value(x);
    json.value(y);
    json.endArray();
}

void writePolygons(JsonWriter& json)
{
    // Polygons and corners keep their order in g_polys; with no obstacles the key still holds an
    // empty array.
    json.beginArray(JsonWriter::Layout::ItemPerLine);
    for (int i = 0; i < g_polys.getLength(); ++i) {
        json.beginArray();
        for (int j = 0; j < g_polys.get(i)->getCount(); ++j) {
            const Vector corner = g_polys.get(i)->getVertex(j);
            writePair(json, corner.getX(), corner.getY());
        }
        json.endArray();
    }
    json.endArray();
}

} // namespace

void writeWorld(JsonWriter& json, int width, int height, std::optional<unsigned> seed)
{
    json.key("size");
    json.beginArray();
    json.value(width);
    json.value(height);
    json.endArray();
    json.key("seed");
    // The key is written either way: worldJsonText passes no seed, so its texts hold null here.
    if (seed) {
        json.value(*seed);
    } else {
        json.value(nullptr);
    }
    json.key("start");
    writePair(json, g_start.getX(), g_start.getY());
    json.key("goal");
    writePair(json, g_goal.getX(), g_goal.getY());
    json.key("cursor");
    json.beginArray();
    json.value(g_cursorX);
    json.value(g_cursorY);
    json.endArray();
    json.key("polygons");
    writePolygons(json);
}

std::string worldJsonText(int width, int height)
{
    JsonWriter json;
    json.beginObject(JsonWriter::Layout::ItemPerLine);
    writeWorld(json, width, height, std::nullopt);
    json.endObject();
    return json.takeText();
}

} // namespace scene
