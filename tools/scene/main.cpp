// tamrel-scene: the program's world, graph and frame without a screen.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "files/large_writes.h"
#include "files/pending_files.h"
#include "tools/scene/progress.h"
#include "tools/scene/scene_tool.h"

int main(int argc, char** argv)
{
    // Standard output's buffer is a page by default, and a large scene would
    // go out a page at a time; every output is flushed when it is finished.
    static char standardOutputBuffer[output::LARGE_WRITE];
    std::setvbuf(stdout, standardOutputBuffer, _IOFBF, sizeof standardOutputBuffer);
#ifdef SIGPIPE
    // A closed pipe is a failed write, reported as one, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef _WIN32
    // The data on standard output and input are the bytes a file holds: the C
    // runtime's text mode would write every line end as CR LF (and the CSV's
    // CR LF as CR CR LF) and read a world only up to a Ctrl+Z.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    output::removePendingFilesOnEveryEnd(scene::Progress::eraseLine);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return scene::runSceneTool(args, std::cin, std::cout, std::cerr);
}
