// The sequence of random numbers the program's worlds are made from, as a
// value: each world made from a seed draws from a sequence of its own, so
// that worlds made side by side on many threads are the ones each makes
// alone.
#pragma once

#include <cstdint>
#include <functional>

// Where a generator takes its numbers from: any source of non-negative
// integers (a RandomSequence, or the exact numbers a test feeds).
using RandomDraw = std::function<int()>;

// The C library's rand sequence, written out so that every build draws the
// same numbers whatever C library it has (the browser's is not glibc's). On
// Linux and in the browser it is glibc's: an additive feedback generator over
// 31 words, x[i] = x[i-31] + x[i-3], whose words are seeded by the minimal
// standard generator and which throws its first 310 numbers away; a sequence
// seeded with N draws what glibc's srand(N) and rand draw. On Windows it is
// the C runtime's: the linear congruence x = 214013 x + 2531011, of which
// rand gives bits 16 to 30.
class RandomSequence {
public:
    explicit RandomSequence(unsigned seed = 1) { this->seed(seed); }

    // As srand seeds rand.
    void seed(unsigned value);
    int draw();

private:
#ifdef _WIN32
    std::uint32_t state = 1;
#else
    static constexpr int DEGREE = 31;
    static constexpr int SEPARATION = 3;
    std::uint32_t words[DEGREE] = {};
    int front = SEPARATION;
    int rear = 0;
#endif
};
