// Feeds the obstacle generator an exact sequence of numbers.
#pragma once

#include <cstddef>
#include <vector>

namespace testing_support {

// While alive, every draw of the generator takes the next number of the
// script; past its end the draws are 0. Counts the draws made.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> numbers);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    std::size_t drawsMade() const;
};

} // namespace testing_support
