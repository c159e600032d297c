#include "world/random_source.h"

#include <cstdlib>

namespace {

int cLibraryRand()
{
    return std::rand();
}

RandomSource currentSource = cLibraryRand;

} // namespace

int drawRandom()
{
    return currentSource();
}

RandomSource setRandomSource(RandomSource source)
{
    const RandomSource previous = currentSource;
    currentSource = source != nullptr ? source : cLibraryRand;
    return previous;
}
