// Loaded with LD_PRELOAD: fsync overflows the stack, as a runaway recursion
// in the tool would, with its outputs open.
#include <cstring>

namespace {

// Far more than any stack holds at a kilobyte a call.
constexpr int DEPTH = 1 << 30;

// Each call keeps a kilobyte on the stack and uses it after the next call
// returns, so that the compiler can make no loop of it.
__attribute__((noinline)) int deeper(int depth)
{
    volatile char frame[1024];
    std::memset(const_cast<char*>(frame), depth & 0xff, sizeof frame);
    return depth == DEPTH ? 0 : deeper(depth + 1) + frame[depth % sizeof frame];
}

} // namespace

extern "C" int fsync(int)
{
    return deeper(0);
}
