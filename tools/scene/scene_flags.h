// The flags of tamrel-scene in one table: each flag's name, the value it
// takes, which command takes it, what it means and what it sets. The parser,
// the rule that refuses a flag in the other command, --help and (through the
// test that holds it to --help) the manual page are all made from it.
#pragma once

#include <string>
#include <vector>

#include "tools/scene/scene_options.h"

namespace scene {

// Which command a flag belongs to: one world, a study (--study N), or both.
enum class Command { Scene, Study, Both };

struct Flag {
    const char* name;
    // The value's name in --help ("N", "FILE"); null for a switch.
    const char* value;
    Command command;
    // What it does, as --help says it: one paragraph, wrapped there.
    std::string meaning;
    // Sets what the flag asks for; `value` is empty for a switch. Throws
    // BadInput for a value it cannot take.
    void (*apply)(Options& options, const std::string& value);
};

// Every flag, in the order --help lists them.
const std::vector<Flag>& sceneFlags();

// The flag of that name ("--seed", or "-h" for --help); null when there is
// none.
const Flag* findFlag(const std::string& name);

} // namespace scene
