/*
 * Holds the one backend pointer the core calls through, not owned here, with the headless backend
 * standing in while it is null, and prints each unsupported request once.
 */
#include "platform/core/current_backend.h"

#include <cstdio>
#include <set>
#include <string>

#include "platform/core/headless_backend.h"

namespace platform::core {
namespace {

Backend* current = nullptr;

} // namespace

Backend& backend()
{
    return current != nullptr ? *current : headlessBackend();
}

void reportUnsupported(const char* what)
{
    static std::set<std::string> reported;
    // insert says whether the text is new, so a repeated request stays silent.
    if (reported.insert(what).second) {
        std::fprintf(stderr, "tamrel: the window layer does not support %s\n", what);
    }
}

} // namespace platform::core

void platform::setBackend(Backend* backend)
{
    core::current = backend;
}
