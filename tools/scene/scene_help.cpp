// The text of --help, made from the table of flags: the two commands' usage
// lines, then each flag with what it means, wrapped to 80 columns.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tools/scene/scene_flags.h"

namespace scene {
namespace {

constexpr std::size_t WIDTH = 80;
// Where a flag's meaning starts; a longer flag puts it on the next line.
constexpr std::size_t MEANING_COLUMN = 17;
constexpr std::size_t USAGE_COLUMN = 20;

// `lead`, then the words in lines no wider than WIDTH, those after the first
// starting at `indent`.
std::string wrapped(const std::string& lead, const std::vector<std::string>& words, std::size_t indent)
{
    std::string all;
    std::string line = lead;
    bool lineHasWords = false;
    for (const std::string& word : words) {
        if (lineHasWords && line.size() + 1 + word.size() > WIDTH) {
            all += line + "\n";
            line = std::string(indent, ' ');
            lineHasWords = false;
        }
        const bool spaced = lineHasWords || (!line.empty() && line.back() != ' ');
        line += (spaced ? " " : "") + word;
        lineHasWords = true;
    }
    return all + line + "\n";
}

std::string wrapped(const std::string& lead, const std::string& text, std::size_t indent)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return wrapped(lead, words, indent);
}

std::string flagWithValue(const Flag& flag)
{
    return std::string(flag.name) + (flag.value != nullptr ? std::string(" ") + flag.value : "");
}

// One command's usage line: its fixed part, then each of its flags, a flag
// and its value never split between lines.
std::string usageLine(const std::string& start, Command command, const Flag* except)
{
    std::vector<std::string> options;
    for (const Flag& flag : sceneFlags()) {
        if ((flag.command == command || flag.command == Command::Both) && &flag != except) {
            options.push_back("[" + flagWithValue(flag) + "]");
        }
    }
    std::string lead = start;
    lead.resize(std::max(lead.size(), USAGE_COLUMN), ' ');
    return wrapped(lead, options, USAGE_COLUMN);
}

// A flag and its meaning: on one line when the flag leaves room, the meaning
// below it otherwise.
std::string meaningLine(std::string flag, const std::string& meaning)
{
    if (flag.size() >= MEANING_COLUMN - 1) {
        return flag + "\n" + wrapped(std::string(MEANING_COLUMN, ' '), meaning, MEANING_COLUMN);
    }
    flag.resize(MEANING_COLUMN, ' ');
    return wrapped(flag, meaning, MEANING_COLUMN);
}

} // namespace

std::string usage()
{
    std::string text = usageLine("usage: tamrel-scene", Command::Scene, nullptr)
        + usageLine("       tamrel-scene " + flagWithValue(studyFlag()), Command::Study, &studyFlag());
    text += "\nMakes the world, graph and frame that the Tamrel program shows, without a\nscreen.\n\n";
    for (const Flag& flag : sceneFlags()) {
        text += meaningLine("  " + flagWithValue(flag), flag.meaning);
    }
    text += meaningLine("  --", "end of the options");
    const std::string limit = std::to_string(static_cast<int>(COORDINATE_LIMIT));
    return text + "\n"
        + wrapped("", "Numbers are decimal. Coordinates are world units: origin at the centre of the drawing area, y "
                      "upward, within +-" + limit + ". A file is written whole or not at all (symlinks followed, its "
                      "permissions kept); a device, FIFO or terminal is written as it stands. Two outputs may not "
                      "share a file, nor standard output.", 0)
        + "\n"
        + wrapped("", "Exit status: 0 when every output is written, 1 when the work or a write fails (the reason "
                      "is said), 2 for bad input (nothing is written).", 0);
}

} // namespace scene
