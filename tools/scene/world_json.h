// The world as a world file and tamrel-scene's --json hold it: the size,
// seed, start, goal, cursor and polygons of the program's globals.
#pragma once

#include <optional>
#include <string>

#include "tools/scene/json_writer.h"

namespace scene {

// The world's keys, written into the object the writer has begun.
void writeWorld(JsonWriter& json, int width, int height, std::optional<unsigned> seed);

// A world file's whole text, without a seed.
std::string worldJsonText(int width, int height);

} // namespace scene
