#include "world/random_source.h"

#include <cstdint>
#include <cstdlib>

namespace {

#ifdef __GLIBC__
// glibc's rand is random() on a state of 128 bytes; random_r on a state of the
// same size, seeded by srandom_r, gives the very same numbers.
class OwnSequence {
public:
    OwnSequence() { initstate_r(1, state, sizeof state, &data); }

    void seed(unsigned value) { srandom_r(value, &data); }

    int draw()
    {
        int32_t value = 0;
        random_r(&data, &value);
        return value;
    }

private:
    char state[128] = {};
    random_data data{};
};
#else
class OwnSequence {
public:
    void seed(unsigned value) { std::srand(value); }
    int draw() { return std::rand(); }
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
