// tamrel-scene: the program's world, graph and frame without a screen.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "tools/scene/pending_files.h"
#include "tools/scene/scene_tool.h"

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Each thread's heap grows in steps of this much instead of a page or
    // two at a time: every step is a change of the memory map, which stops
    // all threads' page faults while it lasts, and a large graph's links,
    // made on every core, took thousands of them.
    mallopt(M_TOP_PAD, 16 << 20);
#endif
#ifdef SIGPIPE
    // A closed pipe is a failed write, reported as one, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    scene::removePendingFilesOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return scene::runSceneTool(args, std::cin, std::cout, std::cerr);
}
