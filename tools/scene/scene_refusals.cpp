// What the tool and the world reader say when they refuse input: the exit
// code of a system's refusal.
#include <cerrno>
#include <string>

#include "tools/scene/scene_options.h"

namespace scene {

int SystemRefusal::exitCode() const
{
    switch (reason) {
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG:
    case EACCES:
    case EPERM:
    case EROFS:
    case ENXIO:
        return 2;
    default:
        return 1;
    }
}

} // namespace scene
