/*
 * Installs a draw function that reads one script shared by the whole file, so one ScriptedRandom
 * can be in use at a time: a second replaces the numbers and restarts the count.
 */
#include "tests/support/scripted_random.h"

#include "app/program_world.h"


namespace testing_support {
namespace {

std::vector<int> script;
std::size_t next = 0;

int scriptedDraw()
{
    const int value = next < script.size() ? script[next] : 0;
    // Counts past the end too: five draws on a script of three make drawsMade() return 5.
    ++next;
    return value;
}

} // namespace

ScriptedRandom::ScriptedRandom(std::vector<int> numbers)
{
    script = std::move(numbers);
    next = 0;
    setRandomSource(scriptedDraw);
}

ScriptedRandom::~ScriptedRandom()
{
    setRandomSource(nullptr);
}

std::size_t ScriptedRandom::drawsMade() const
{
    return next;
}

} // namespace testing_support
