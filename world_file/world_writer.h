// A world written as a world file and tamrel-scene's --json hold it: the
// size, seed, start, goal, cursor and polygons.
#pragma once

#include <optional>
#include <string>

#include "world/world_view.h"
#include "world_file/json_writer.h"
#include "world_file/world_description.h"

namespace world_file {

// What a file says beside the world itself: the drawing area it is drawn
// for, where the cursor stands and the seed it was made from.
struct WorldSetting {
    Size size;
    int cursorX = 0;
    int cursorY = 0;
    std::optional<unsigned> seed;
};

// The world's keys, written into the object the writer has begun.
void writeWorld(JsonWriter& json, const WorldView& world, const WorldSetting& setting);

// A world file's whole text, in the program's version unless told another,
// which the file names first.
std::string worldJsonText(const WorldView& world, const WorldSetting& setting, int version = PROGRAM_VERSION);

} // namespace world_file
