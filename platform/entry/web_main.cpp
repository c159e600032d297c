// The program entry in a web page: run the program on the page's backend,
// then tell the page how it ended. The page (web/page) starts the module.
#include <emscripten.h>

#include "platform/backend.h"
#include "platform/web/web_backend.h"

EM_JS(void, pageEnded, (int exitCode), { Module.tamrelPage.ended(exitCode); });

int main()
{
    const int exitCode = platform::runProgram(platform::webBackend());
    pageEnded(exitCode);
    return exitCode;
}
