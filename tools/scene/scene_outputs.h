// The outputs of one run, opened before any work is done: each a file, a
// device or pipe, or standard output. Two outputs that would end in one file
// are refused, and so are two on standard output, under whatever names.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/output_file.h"
#include "files/stream_output.h"
#include "tools/scene/scene_flags.h"

namespace scene {

struct Output {
    // The flag that asked for it.
    const Flag* flag;
    std::string path;
    // Null when the output is standard output given as "-": written through
    // the tool's own stream. Any other name of standard output (/dev/stdout,
    // the file it was redirected to) is opened by that name.
    std::unique_ptr<output::OutputFile> file;
};

class SceneOutputs {
public:
    // Opens the file of each flag that writes one and was given, in the
    // table's order. Throws SystemRefusal when one cannot be written,
    // BadInput when two share a file or standard output.
    explicit SceneOutputs(const Options& options);

    // The output whose name the options keep there, when it was asked for.
    Output* find(FileName file);
    bool empty() const { return outputs.empty(); }
    // Where the outputs' bytes go: each file's stream, and the process's
    // standard output for "-".
    std::vector<std::FILE*> streams() const;

    // Puts every finished file in place; false, with the reason on `err`,
    // when one cannot be.
    bool commitAll(std::ostream& err);

private:
    std::vector<Output> outputs;
};

// Text for one output, whatever it is: appended as it is made, handed on at
// once where it is a stream, finished at the end.
class TextOutput {
public:
    TextOutput(Output& output, std::ostream& standardOutput);

    bool append(const std::string& text);
    // What was appended reaches a stream, a device or a pipe now.
    bool flush();
    // Everything written: a file closed and handed to the disk, a stream
    // flushed. False, with the reason, when it cannot be.
    bool finish();
    std::string error() const;

private:
    Output& output;
    output::StreamOutput stream;
};

// Says "tamrel-scene: TEXT" on `err`, the progress line taken away first.
void report(std::ostream& err, const std::string& text);

} // namespace scene
