// Loaded with LD_PRELOAD: every fsync fails as a disk that cannot keep the
// data would make it fail.
#include <cerrno>

extern "C" int fsync(int)
{
    errno = EIO;
    return -1;
}
