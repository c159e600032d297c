// What an output's path names, worked out before anything is written: a file
// to make or to replace (at the end of its symlinks), or a device, FIFO or
// terminal that is written in place.
#pragma once

#include <optional>
#include <string>

namespace output {

struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

struct OutputTarget {
    enum class Kind {
        NewFile,      // made beside its folder's other files
        ExistingFile, // replaced whole, keeping its permissions and owner
        InPlace       // not a regular file: written as it stands, never replaced
    };
    Kind kind = Kind::NewFile;
    // Where the bytes go: for a file, the path at the end of its symlinks,
    // with its folder resolved, so that two names of one file compare equal.
    std::string path;
    // The folder a temporary file goes in, and the file's own name.
    std::string folder;
    std::string name;
    // The file as it stands, when there is one.
    std::optional<FileIdentity> identity;
    unsigned permissions = 0;
    long long owner = -1;
    long long group = -1;
};

// What `path` names; none, with the system's reason, when no output can go
// there (a directory, a folder that does not exist, a loop of links).
std::optional<OutputTarget> findOutputTarget(const std::string& path, std::string& error);

// Both name one file: the same path once resolved, or the same file on disk.
bool sameFile(const OutputTarget& a, const OutputTarget& b);

// What standard output is, when it can be found out (not on Windows).
std::optional<FileIdentity> standardOutputIdentity();

// The longest name a file of the folder may have.
std::size_t longestNameIn(const std::string& folder);

} // namespace output
