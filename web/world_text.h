// The program's world as the text of a world file, and a world file's text
// put in the program's place: what the web page saves, opens and shares.
#pragma once

#include <string>

namespace explore {

// The drawing area's size (there must be one), the start, the goal, the
// cursor and every obstacle's corners, as tamrel-scene's --json writes them
// and --world reads them; the numbers read back to the very same doubles.
std::string worldText();

// Reads a world file's text, or that of a --json output, and makes it the
// program's world: its obstacles, and its start, goal and cursor (the
// program's first ones where the file has none); the graph is built again.
// Empty when done; otherwise why not, naming `source`, with the world left
// as it was. A world drawn for another size than the drawing area's is
// refused, and so is one of more corners than the page takes
// (web/world_limits.h).
// `aboutTheFormat`, when given, tells whether the text was no world's at all
// (the reader refused it) rather than a world this page does not take.
std::string openWorld(const std::string& text, const std::string& source, bool* aboutTheFormat = nullptr);

} // namespace explore
