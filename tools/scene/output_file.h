// An output file that appears whole or not at all.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace scene {

// Written to a temporary file in the same folder as the target and renamed
// over it on commit; dropped without a trace otherwise.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Null, with the reason in error(), when the temporary file cannot be made.
    std::FILE* stream() const { return file; }
    // Adds the text to the file; false when it cannot. A long file is handed
    // to the disk as it grows, so that finishing it has little left to wait
    // for.
    bool append(const std::string& text);
    // Finishes the temporary file; false, with the reason, when it cannot.
    bool close();
    // Puts the finished file in place of the target.
    bool commit();
    const std::string& error() const { return problem; }
    // Where the file stands until it is put in place, for a writer that
    // opens files by name: close() first, then write there, then commit().
    const std::string& temporaryPath() const { return temporary; }

private:
    std::string target;
    std::string temporary;
    std::FILE* file = nullptr;
    std::size_t notHandedToDisk = 0;
    bool committed = false;
    std::string problem;
};

} // namespace scene
