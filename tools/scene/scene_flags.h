// The flags of tamrel-scene in one table: each flag's name, the value it
// takes, which command takes it, what it means, what it sets, the file it
// names and the flags it needs or cannot go with. The parser, the rules that
// refuse a combination, the outputs, --help and (through the test that holds
// it to --help) the manual page are all made from it: a flag's name is
// written nowhere else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/scene/scene_options.h"

namespace scene {

// Which command a flag belongs to: one world, a study (--study N), or both.
enum class Command { Scene, Study, Both };

// What the file a flag names is for.
enum class FileUse { None, Read, Written };

// Where a flag that names a file keeps the name in the options.
using FileName = std::optional<std::string> Options::*;

struct Flag {
    const char* name;
    // The value's name in --help ("N", "FILE"); null for a switch.
    const char* value;
    Command command;
    // What it does, as --help says it: one paragraph, wrapped there.
    std::string meaning;
    // Sets what the flag asks for; `value` is empty for a switch, `flag` is
    // the flag's own name, for messages. Throws BadInput for a value it
    // cannot take. Null for a flag that names a file: `file` keeps the name.
    void (*apply)(Options& options, const std::string& value, const std::string& flag) = nullptr;
    FileName file = nullptr;
    FileUse use = FileUse::None;
    // "-" names standard input (a file read) or standard output (one written).
    bool standardStream = false;
    // A flag that must be given beside it, and one that may not be.
    const char* needs = nullptr;
    const char* excludes = nullptr;
    // Another name for it ("-h").
    const char* shortName = nullptr;
    // Refuses, by throwing BadInput, what the whole command line asks of the
    // flag's value beyond its own limits.
    void (*check)(const Options& options, const std::string& flag) = nullptr;

    Flag& needing(const char* other)
    {
        needs = other;
        return *this;
    }
    Flag& excluding(const char* other)
    {
        excludes = other;
        return *this;
    }
    Flag& alsoNamed(const char* other)
    {
        shortName = other;
        return *this;
    }
    Flag& checking(void (*rule)(const Options& options, const std::string& flag))
    {
        check = rule;
        return *this;
    }
};

// Every flag, in the order --help lists them.
const std::vector<Flag>& sceneFlags();

// The flag of that name or short name ("--seed", "-h"); null when there is
// none.
const Flag* findFlag(const std::string& name);

// The flag that makes the command a study.
const Flag& studyFlag();

// The flag that names its file in `file`.
const Flag& flagNaming(FileName file);

// The line after a refusal of bad input that points to --help.
std::string usageHint();

} // namespace scene
