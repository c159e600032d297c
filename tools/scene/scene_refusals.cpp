// What the tool and the world reader say when they refuse input: the exit
// code of a system's refusal and the words for a number out of range.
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

std::string outsideRange(long long low, long long high)
{
    return "outside " + std::to_string(low) + " to " + std::to_string(high);
}

std::string outsideCoordinates()
{
    const auto limit = static_cast<long long>(COORDINATE_LIMIT);
    return outsideRange(-limit, limit);
}

} // namespace scene
