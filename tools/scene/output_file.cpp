#include "tools/scene/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>

#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace scene {
namespace {

constexpr std::size_t WRITE_BUFFER = 1 << 20;
constexpr std::size_t HAND_TO_DISK_EVERY = 1 << 20;

#ifdef _WIN32
constexpr const char* FOLDER_SEPARATORS = "/\\";
#else
constexpr const char* FOLDER_SEPARATORS = "/";
#endif

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of(FOLDER_SEPARATORS);
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Opens a new, empty file of a name no other file has, in the folder of the
// target, and sets `temporary` to its name; null when it cannot.
std::FILE* openTemporaryBeside(const std::string& target, std::string& temporary)
{
#ifdef _WIN32
    const std::string folder = folderOf(target);
    char name[MAX_PATH];
    if (GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "tmr", 0, name) == 0) {
        errno = EACCES;
        return nullptr;
    }
    temporary = name;
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) {
        std::remove(name);
        temporary.clear();
    }
    return file;
#else
    const std::size_t slash = target.find_last_of(FOLDER_SEPARATORS);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folderOf(target) + "." + name + ".tmp-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        return nullptr;
    }
    temporary = pattern;
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        ::close(descriptor);
    }
    return file;
#endif
}

// Flushed to the disk, so that a crash cannot leave a renamed file empty.
bool syncToDisk(std::FILE* file)
{
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

bool replace(const std::string& temporary, const std::string& target)
{
#ifdef _WIN32
    if (MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
#else
    return std::rename(temporary.c_str(), target.c_str()) == 0;
#endif
}

} // namespace

OutputFile::OutputFile(std::string path) : target(std::move(path))
{
    file = openTemporaryBeside(target, temporary);
    if (file == nullptr) {
        problem = "cannot write " + target + ": " + std::strerror(errno);
        return;
    }
    // Large outputs go out in large writes.
    std::setvbuf(file, nullptr, _IOFBF, WRITE_BUFFER);
}

OutputFile::~OutputFile()
{
    if (file != nullptr) {
        std::fclose(file);
    }
    if (!committed && !temporary.empty()) {
        std::remove(temporary.c_str());
    }
}

bool OutputFile::append(const std::string& text)
{
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        return false;
    }
    notHandedToDisk += text.size();
    if (notHandedToDisk < HAND_TO_DISK_EVERY) {
        return true;
    }
    notHandedToDisk = 0;
    if (std::fflush(file) != 0) {
        return false;
    }
#ifdef __linux__
    // Starts writing what the kernel holds without waiting for it; the sync
    // in close() then waits for little more than the last piece. A failure
    // here shows again there.
    sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

bool OutputFile::close()
{
    if (file == nullptr) {
        return false;
    }
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0 && syncToDisk(file);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!flushed || !closed) {
        problem = "cannot finish writing " + target + ": " + std::strerror(errno);
        return false;
    }
#ifndef _WIN32
    // mkstemp makes the file private; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temporary.c_str(), 0666 & ~mask);
#endif
    return true;
}

bool OutputFile::commit()
{
    if (!replace(temporary, target)) {
        problem = "cannot put " + target + " in place: " + std::strerror(errno);
        return false;
    }
    committed = true;
    return true;
}

} // namespace scene
