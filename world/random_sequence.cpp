#include "world/random_sequence.h"

#ifdef _WIN32

void RandomSequence::seed(unsigned value)
{
    state = value;
}

int RandomSequence::draw()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

#else

void RandomSequence::seed(unsigned value)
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

int RandomSequence::draw()
{
    words[front] += words[rear];
    const std::uint32_t value = words[front];
    front = (front + 1) % DEGREE;
    rear = (rear + 1) % DEGREE;
    return static_cast<int>(value >> 1);
}

#endif
