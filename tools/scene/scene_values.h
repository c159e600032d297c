// The values of tamrel-scene's flags read from their text: decimal numbers,
// points, whole coordinates, seeds, sizes and counts. Each throws BadInput
// naming the flag and what is wrong.
#pragma once

#include <string>

#include "tools/scene/scene_options.h"

namespace scene {

// A coordinate in decimal notation within the coordinates' limit; `what`
// names it in messages ("--start X").
double parseNumber(const std::string& text, const std::string& what);
// "X,Y".
Point parsePoint(const std::string& text, const std::string& flag);
// A point on whole pixels, as the cursor stands.
Point parseWholePoint(const std::string& text, const std::string& flag);
// A seed of the C library's generator: 0 to UINT_MAX.
unsigned parseSeed(const std::string& text, const std::string& flag);
// The random sequence makes the same world of seeds 0 and 1, as glibc's
// rand does (the Windows C runtime's does not).
bool seedZeroMakesSeedOne();
// "WxH", each side within MIN_SIZE and MAX_SIZE.
void parseSize(const std::string& text, const std::string& flag, int& width, int& height);
// A whole number in [low, high], of any number of digits.
int parseCount(const std::string& text, const std::string& flag, int low, int high);
// One of `names` (", "-separated in the message when it is none of them);
// returns its place among them.
int parseChoice(const std::string& text, const std::string& flag, const char* what,
                std::initializer_list<const char*> names);

} // namespace scene
