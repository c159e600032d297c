#include "world/random_source.h"

#include <cstdint>
#include <cstdlib>

namespace {

#ifdef _WIN32
class OwnSequence {
public:
    void seed(unsigned value) { std::srand(value); }
    int draw() { return std::rand(); }
};
#else
// glibc's rand, written out so that every C library draws the same numbers
// (the browser's is not glibc): an additive feedback generator over 31 words,
// x[i] = x[i-31] + x[i-3], whose words are seeded by the minimal standard
// generator and which throws its first 310 numbers away.
class OwnSequence {
public:
    OwnSequence() { seed(1); }

    void seed(unsigned value)
    {
        // The seed is taken as the C library takes it, as a 32-bit signed word.
        std::int32_t word = static_cast<std::int32_t>(value == 0 ? 1u : value);
        words[0] = static_cast<std::uint32_t>(word);
        for (int i = 1; i < DEGREE; ++i) {
            // 16807 * word mod (2^31 - 1), by Schrage's method, without overflow.
            const std::int64_t high = word / 127773;
            const std::int64_t low = word % 127773;
            word = static_cast<std::int32_t>(16807 * low - 2836 * high);
            if (word < 0) {
                word += 2147483647;
            }
            words[i] = static_cast<std::uint32_t>(word);
        }
        front = SEPARATION;
        rear = 0;
        for (int i = 0; i < 10 * DEGREE; ++i) {
            draw();
        }
    }

    int draw()
    {
        words[front] += words[rear];
        const std::uint32_t value = words[front];
        front = (front + 1) % DEGREE;
        rear = (rear + 1) % DEGREE;
        return static_cast<int>(value >> 1);
    }

private:
    static constexpr int DEGREE = 31;
    static constexpr int SEPARATION = 3;
    std::uint32_t words[DEGREE] = {};
    int front = SEPARATION;
    int rear = 0;
};
#endif

OwnSequence& ownSequence()
{
    static OwnSequence sequence;
    return sequence;
}

int drawOwn()
{
    return ownSequence().draw();
}

RandomSource currentSource = drawOwn;

} // namespace

void seedRandom(unsigned seed)
{
    ownSequence().seed(seed);
}

int drawRandom()
{
    return currentSource();
}

RandomSource setRandomSource(RandomSource source)
{
    const RandomSource previous = currentSource;
    currentSource = source != nullptr ? source : drawOwn;
    return previous;
}
