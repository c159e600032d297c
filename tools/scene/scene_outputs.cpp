/*
 * Opens what the given flags ask to be written, refuses clashes between them, and puts the files
 * in place at the end. The constructor does the opening and checking, so a SceneOutputs that
 * exists has passed both. Callers then look an output up with find, write to it, through
 * TextOutput for text, and call commitAll once the files are finished.
 */
#include "tools/scene/scene_outputs.h"

#include <cstdio>
#include <ostream>

#include "files/output_target.h"
#include "tools/scene/progress.h"
#include "tools/scene/scene_options.h"

namespace scene {

SceneOutputs::SceneOutputs(const Options& options)
{
    const std::optional<output::FileIdentity> standardOutput = output::standardOutputIdentity();
    const Flag* onStandardOutput = nullptr;
    for (const Flag& flag : sceneFlags()) {
        // The use is tested first because a flag that writes no file may have no member to point
        // at, and reading through a null member pointer is undefined.
        if (flag.use != FileUse::Written || !(options.*(flag.file))) {
            continue;
        }
        const std::string& path = *(options.*(flag.file));
        Output output{&flag, path, nullptr};
        if (path != "-") {
            output.file = std::make_unique<output::OutputFile>(path);
            if (output.file->stream() == nullptr) {
                throw SystemRefusal(output.file->error(), output.file->reason());
            }
        }
        // A file opened by name counts as standard output when its identity matches. If either
        // identity is unknown, the two are taken as different.
        const bool isStandardOutput = output.file == nullptr
            || (standardOutput && output.file->identity() && *output.file->identity() == *standardOutput);
        if (isStandardOutput) {
            if (onStandardOutput != nullptr) {
                throw BadInput(std::string(onStandardOutput->name) + " and " + flag.name
                               + " both write to standard output");
            }
            onStandardOutput = &flag;
        }
        for (const Output& earlier : outputs) {
            if (earlier.file && output.file && earlier.file->sameFileAs(*output.file)) {
                throw BadInput(std::string(earlier.flag->name) + " and " + flag.name + " name the same file");
            }
        }
        outputs.push_back(std::move(output));
    }
}

// The pointer leads into the vector, which grows in the constructor alone, so it holds for as long
// as this object stays in place.
Output* SceneOutputs::find(FileName file)
{
    for (Output& output : outputs) {
        if (output.flag->file == file) {
            return &output;
        }
    }
    return nullptr;
}

std::vector<std::FILE*> SceneOutputs::streams() const
{
    std::vector<std::FILE*> all;
    for (const Output& output : outputs) {
        all.push_back(output.file ? output.file->stream() : stdout);
    }
    return all;
}

// Stops at the first file that fails, so those after it are not committed. Outputs on "-" have
// nothing to commit.
bool SceneOutputs::commitAll(std::ostream& err)
{
    for (Output& output : outputs) {
        if (output.file && !output.file->commit()) {
            report(err, output.file->error());
            return false;
        }
    }
    return true;
}

// Keeps a reference, so the Output must outlive this object. The stream is always set up but is
// written to only when the output has no file.
TextOutput::TextOutput(Output& output, std::ostream& standardOutput)
    : output(output), stream(standardOutput, "standard output")
{
}

bool TextOutput::append(const std::string& text)
{
    return output.file ? output.file->append(text) : stream.append(text);
}

bool TextOutput::flush()
{
    return output.file ? output.file->flush() : stream.finish();
}

bool TextOutput::finish()
{
    return output.file ? output.file->close() : stream.finish();
}

std::string TextOutput::error() const
{
    return output.file ? output.file->error() : stream.error();
}

void report(std::ostream& err, const std::string& text)
{
    Progress::eraseLine();
    err << "tamrel-scene: " << text << "\n";
}

} // namespace scene
