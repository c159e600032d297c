// Worlds read from JSON: {"polygons": [...], "start": [x, y], "goal": [x, y],
// "cursor": [x, y], "size": [w, h], "seed": n}, the keys a file of
// tamrel-scene's --json holds.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "containers/gen_array.h"
#include "world_file/world_description.h"

class Poly;

namespace world_file {

// Told how far long work has come: `done` of `total` steps of the phase (a
// total of 0 or less: not known). May be empty.
using ReadProgress = std::function<void(const char* phase, long long done, long long total)>;

// The whole text of a world: standard input (`in`) for "-", else the named
// file, with its progress told. Throws UnreadableWorld with the system's
// reason when it cannot be read, BadWorld as soon as the text cannot be a
// world's JSON: a NUL byte, a first character that starts no JSON, or more
// than MAX_WORLD_BYTES.
std::string readWorldText(const std::string& file, std::istream& in, const ReadProgress& progress = {});

// Reads and checks a world from the text of its JSON. `source` names the
// input in messages. Throws BadWorld naming the source, where in it and what
// is wrong: malformed JSON, a key the format does not know or a key given
// twice, wrong types, a corner that is not a pair of finite numbers within
// +-10000, fewer than 3 corners, or corners that are not convex and
// counter-clockwise (straight turns allowed), a cursor off whole pixels or a
// size outside the tool's. The graph and routes of a file written by --json
// are known keys, and skipped. A file's "version" up to `newestVersion` is
// read (ANY_COORDINATES_VERSION: its coordinates need only be finite); a
// newer one is refused by name.
WorldDescription readWorld(const std::string& text, const std::string& source, const ReadProgress& progress = {},
                           int newestVersion = PROGRAM_VERSION);

// Appends the world's polygons to the list, telling how far it has come (a
// list that grows by the program's small step takes a while for a world of
// many polygons).
void addPolygons(const WorldDescription& world, GenArray<Poly>& polys, const ReadProgress& progress = {});

} // namespace world_file
