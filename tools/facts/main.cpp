// tamrel_facts: the program's facts that scripts and browser tests need, as
// the C++ defines them, so that none of them is copied: the drawing area's
// place and size in the dialog, the dialog's control ids, and the frame's
// colours. One NAME=VALUE line each, for a shell's eval or a script's
// reader; colours as the program's COLORREF values, 0x00BBGGRR.
#include <cstdio>

#include "app/resource_ids.h"
#include "app/shell_layout.h"
#include "render/palette.h"

namespace {

void fact(const char* name, int value)
{
    std::printf("%s=%d\n", name, value);
}

void colour(const char* name, COLORREF value)
{
    std::printf("%s=0x%06lX\n", name, static_cast<unsigned long>(value));
}

} // namespace

int main()
{
    fact("PICTURE_LEFT", PICTURE_CLIENT_LEFT);
    fact("PICTURE_TOP", PICTURE_CLIENT_TOP);
    fact("PICTURE_WIDTH", PICTURE_CLIENT_WIDTH);
    fact("PICTURE_HEIGHT", PICTURE_CLIENT_HEIGHT);
    fact("IDD_MAIN", IDD_MAIN);
    fact("IDC_QUIT", IDC_QUIT);
    fact("IDC_NEW_OBSTACLES", IDC_NEW_OBSTACLES);
    fact("IDC_CLEAR", IDC_CLEAR);
    fact("IDC_PICTURE", IDC_PICTURE);
    colour("BACKGROUND_COLOUR", BACKGROUND_COLOUR);
    colour("CURSOR_COLOUR", CURSOR_COLOUR);
    colour("START_COLOUR", START_COLOUR);
    colour("GOAL_COLOUR", GOAL_COLOUR);
    colour("ROUTE_COLOUR", ROUTE_COLOUR);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
