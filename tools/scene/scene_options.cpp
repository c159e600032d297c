#include "tools/scene/scene_options.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tools/scene/scene_flags.h"

namespace scene {

namespace {

// The combinations that mean nothing are refused rather than ignored.
void checkCombinations(const Options& options, const std::vector<std::string>& given)
{
    if (options.seed && options.worldFile) {
        throw BadInput("--seed and --world cannot be given together");
    }
    if (options.pngFile && *options.pngFile == "-") {
        throw BadInput("--png needs a file name");
    }
    for (const auto& [flag, name] : {std::pair{"--png", options.pngFile}, std::pair{"--json", options.jsonFile},
                                     std::pair{"--csv", options.csvFile}, std::pair{"--plot", options.plotFile},
                                     std::pair{"--world", options.worldFile}}) {
        if (name && name->empty()) {
            throw BadInput(std::string(flag) + ": the file name is empty");
        }
    }
    if (options.overlayShortest && !options.pngFile) {
        throw BadInput("--overlay needs --png");
    }
    if (options.walkSteps && !options.pngFile) {
        throw BadInput("--walk-steps needs --png");
    }
    if (options.regenerations > 0 && options.worldFile) {
        throw BadInput("--regenerations makes new worlds: it cannot be given with --world");
    }
    // A flag of the other command means nothing here: refused, not ignored.
    for (const std::string& name : given) {
        const Flag& flag = *findFlag(name);
        if (options.studyWorlds && flag.command == Command::Scene) {
            throw BadInput(name + " cannot be given with --study");
        }
        if (!options.studyWorlds && flag.command == Command::Study) {
            throw BadInput(name + " needs --study");
        }
    }
    if (options.plotFile && *options.plotFile == "-") {
        throw BadInput("--plot needs a file name");
    }
}

} // namespace

Options parseOptions(const std::vector<std::string>& args)
{
    Options options;
    // In the table's order, so that a refusal names the same flag whatever
    // the order on the command line.
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--") {
            // The tool takes no operands: anything after the options is a mistake.
            if (i + 1 < args.size()) {
                throw BadInput("unexpected argument '" + args[i + 1] + "'");
            }
            break;
        }
        const Flag* flag = findFlag(args[i]);
        if (flag == nullptr) {
            throw BadInput("unknown option '" + args[i] + "'");
        }
        if (std::find(given.begin(), given.end(), flag->name) != given.end()) {
            throw BadInput(std::string(flag->name) + " is given twice");
        }
        given.push_back(flag->name);
        if (flag->value == nullptr) {
            flag->apply(options, "");
            continue;
        }
        // A flag where the value should be means the value was left out.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            throw BadInput(std::string(flag->name) + " needs a value");
        }
        flag->apply(options, args[++i]);
    }
    std::vector<std::string> inTableOrder;
    for (const Flag& flag : sceneFlags()) {
        if (std::find(given.begin(), given.end(), flag.name) != given.end()) {
            inTableOrder.push_back(flag.name);
        }
    }
    checkCombinations(options, inTableOrder);
    return options;
}

} // namespace scene
