#include "tools/scene/scene_options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/scene/scene_flags.h"

namespace scene {

namespace {

bool isGiven(const std::vector<const Flag*>& given, const char* name)
{
    return std::any_of(given.begin(), given.end(), [name](const Flag* flag) { return flag == findFlag(name); });
}

// The combinations that mean nothing are refused rather than ignored, each
// by the table's columns, the flags taken in the table's order.
void checkCombinations(const Options& options, const std::vector<const Flag*>& given)
{
    // A flag of the other command means nothing here: refused, not ignored,
    // and said so before anything else is said of it.
    for (const Flag* flag : given) {
        if (options.studyWorlds && flag->command == Command::Scene) {
            throw BadInput(std::string(flag->name) + " cannot be given with " + studyFlag().name);
        }
        if (!options.studyWorlds && flag->command == Command::Study) {
            throw BadInput(std::string(flag->name) + " needs " + studyFlag().name);
        }
    }
    for (const Flag* flag : given) {
        if (flag->file == nullptr) {
            continue;
        }
        const std::string& file = *(options.*(flag->file));
        if (file.empty()) {
            throw BadInput(std::string(flag->name) + ": the file name is empty");
        }
        if (file == "-" && !flag->standardStream) {
            throw BadInput(std::string(flag->name) + " needs a file name");
        }
    }
    for (const Flag* flag : given) {
        if (flag->needs != nullptr && !isGiven(given, flag->needs)) {
            throw BadInput(std::string(flag->name) + " needs " + flag->needs);
        }
        if (flag->excludes != nullptr && isGiven(given, flag->excludes)) {
            throw BadInput(std::string(flag->excludes) + " and " + flag->name + " cannot be given together");
        }
    }
    for (const Flag* flag : given) {
        if (flag->check != nullptr) {
            flag->check(options, flag->name);
        }
    }
}

} // namespace

Options parseOptions(const std::vector<std::string>& args)
{
    Options options;
    std::vector<const Flag*> given;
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
        if (std::find(given.begin(), given.end(), flag) != given.end()) {
            throw BadInput(std::string(flag->name) + " is given twice");
        }
        given.push_back(flag);
        if (flag->value == nullptr) {
            flag->apply(options, "", flag->name);
            continue;
        }
        // A flag where the value should be means the value was left out.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            throw BadInput(std::string(flag->name) + " needs a value");
        }
        const std::string& value = args[++i];
        if (flag->file != nullptr) {
            options.*(flag->file) = value;
        } else {
            flag->apply(options, value, flag->name);
        }
    }
    // In the table's order, so that a refusal names the same flag whatever
    // the order on the command line.
    std::vector<const Flag*> inTableOrder;
    for (const Flag& flag : sceneFlags()) {
        if (std::find(given.begin(), given.end(), &flag) != given.end()) {
            inTableOrder.push_back(&flag);
        }
    }
    checkCombinations(options, inTableOrder);
    return options;
}

} // namespace scene
