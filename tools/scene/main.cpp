// tamrel-scene: the program's world, graph and frame without a screen.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/output/pending_files.h"
#include "tools/scene/progress.h"
#include "tools/scene/scene_tool.h"

int main(int argc, char** argv)
{
#ifdef SIGPIPE
    // A closed pipe is a failed write, reported as one, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    output::removePendingFilesOnEveryEnd(scene::Progress::eraseLine);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return scene::runSceneTool(args, std::cin, std::cout, std::cerr);
}
