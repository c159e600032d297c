// An output file that appears whole or not at all, and a device or pipe that
// is written as it stands.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "files/output_target.h"

namespace output {

// A file is written to a file without a name in its folder, linked into
// place on commit, or where the file system makes no such file to a named
// temporary beside it, renamed over the target on commit (symlinks followed,
// the old file's permissions and owner kept); it is dropped without a trace
// otherwise. A device, FIFO or terminal is written in place, and commit has
// nothing to do.
class OutputFile {
public:
    // Finds out what the path names and opens it, before any work is done:
    // when it cannot be written, stream() is null and error() says why.
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* stream() const { return file; }
    // Adds the text; false, with the reason, when it cannot.
    bool append(const std::string& text);
    // Hands what was appended on to a device or pipe at once; a file waits
    // for close(). False, with the reason, when it cannot.
    bool flush();
    // Finishes writing (a file is handed to the disk); false, with the reason,
    // when it cannot.
    bool close();
    // Puts the finished file in place of the target.
    bool commit();
    const std::string& error() const { return problem; }
    // The system's error number behind error(), 0 when there is none.
    int reason() const { return reasonNumber; }
    // The file as it stands, when there is one already.
    const std::optional<FileIdentity>& identity() const { return target.identity; }
    // Both outputs would end in one file.
    bool sameFileAs(const OutputFile& other) const;

private:
    // Keeps the first failure, `what` with the system's reason.
    bool fail(const std::string& what);

    std::string given;
    OutputTarget target;
    // The named temporary, or the descriptor of the unnamed file (-1 when
    // there is none).
    std::string temporary;
    int unnamed = -1;
    // The stream's buffer, freed only after the stream is closed.
    std::unique_ptr<char[]> buffer;
    std::FILE* file = nullptr;
    bool committed = false;
    std::string problem;
    int reasonNumber = 0;
};

} // namespace output
