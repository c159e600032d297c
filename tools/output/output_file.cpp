#include "tools/output/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tools/output/large_writes.h"
#include "tools/output/pending_files.h"

#ifdef _WIN32
#include <windows.h>

#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace output {
namespace {

#ifdef _WIN32

// Opens a new, empty file of a name no other file has, in the target's
// folder, remembered as pending, and sets `temporary` to its name; null when
// it cannot.
std::FILE* openTemporaryBeside(const OutputTarget& target, std::string& temporary)
{
    char name[MAX_PATH];
    if (GetTempFileNameA(target.folder.empty() ? "." : target.folder.c_str(), "tmr", 0, name) == 0) {
        errno = EACCES;
        return nullptr;
    }
    temporary = name;
    addPendingFile(temporary);
    return std::fopen(name, "wb");
}

std::FILE* openInPlace(const OutputTarget& target)
{
    return std::fopen(target.path.c_str(), "wb");
}

bool syncToDisk(std::FILE* file)
{
    return _commit(_fileno(file)) == 0;
}

bool replace(const std::string& temporary, const OutputTarget& target)
{
    if (MoveFileExA(temporary.c_str(), target.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

#else

// The temporary's name: ".NAME.tmp-XXXXXX", with NAME shortened when the
// whole would be longer than the folder allows.
std::string temporaryPattern(const OutputTarget& target)
{
    const std::string suffix = ".tmp-XXXXXX";
    const std::size_t room = longestNameIn(target.folder) - suffix.size() - 1;
    return target.folder + "." + target.name.substr(0, room) + suffix;
}

// The permissions a new file gets: those of any file the process makes.
mode_t permissionsForNewFile()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::FILE* openTemporaryBeside(const OutputTarget& target, std::string& temporary)
{
    std::string pattern = temporaryPattern(target);
    const int descriptor = createPendingFile(pattern);
    if (descriptor < 0) {
        return nullptr;
    }
    temporary = pattern;
    if (target.kind == OutputTarget::Kind::ExistingFile) {
        // The owner first: changing it clears the set-user-ID bits that
        // fchmod then puts back. Only root may give a file away; anyone else
        // keeps the file as their own.
        if (fchown(descriptor, static_cast<uid_t>(target.owner), static_cast<gid_t>(target.group)) != 0) {
            errno = 0;
        }
        fchmod(descriptor, static_cast<mode_t>(target.permissions));
    } else {
        fchmod(descriptor, permissionsForNewFile());
    }
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        ::close(descriptor);
    }
    return file;
}

std::FILE* openInPlace(const OutputTarget& target)
{
    const int descriptor = open(target.path.c_str(), O_WRONLY | O_NOCTTY);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        ::close(descriptor);
    }
    return file;
}

// Flushed to the disk, so that a crash cannot leave a renamed file empty.
bool syncToDisk(std::FILE* file)
{
    return fsync(fileno(file)) == 0;
}

bool replace(const std::string& temporary, const OutputTarget& target)
{
    return std::rename(temporary.c_str(), target.path.c_str()) == 0;
}

#endif

} // namespace

OutputFile::OutputFile(std::string path) : given(std::move(path))
{
    std::string reason;
    std::optional<OutputTarget> found = findOutputTarget(given, reason);
    if (!found) {
        problem = "cannot write " + given + ": " + reason;
        reasonNumber = errno;
        return;
    }
    target = *found;
    if (target.kind == OutputTarget::Kind::InPlace) {
        file = openInPlace(target);
    } else {
        file = openTemporaryBeside(target, temporary);
    }
    if (file == nullptr) {
        // A file is written beside its target first: where no file can be
        // made, say so rather than give the bare reason of the folder.
        fail(target.kind == OutputTarget::Kind::InPlace
                 ? "cannot write " + given
                 : "cannot write " + given + " (no new file can be made in " + target.folder + ")");
        return;
    }
    // Large outputs go out in large writes. The buffer is the file's own:
    // without one, the C library keeps its page-sized buffer whatever size
    // is asked for.
    buffer = std::make_unique<char[]>(LARGE_WRITE);
    std::setvbuf(file, buffer.get(), _IOFBF, LARGE_WRITE);
}

OutputFile::~OutputFile()
{
    if (file != nullptr) {
        std::fclose(file);
    }
    if (!committed && !temporary.empty()) {
        std::remove(temporary.c_str());
        forgetPendingFile(temporary);
    }
}

bool OutputFile::fail(const std::string& what)
{
    if (problem.empty()) {
        reasonNumber = errno;
        problem = what + ": " + std::strerror(errno);
    }
    return false;
}

bool OutputFile::append(const std::string& text)
{
    if (file == nullptr) {
        return false;
    }
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
        return fail("cannot write " + given);
    }
    return true;
}

bool OutputFile::flush()
{
    if (file == nullptr) {
        return false;
    }
    if (target.kind != OutputTarget::Kind::InPlace) {
        return true;
    }
    return std::fflush(file) == 0 || fail("cannot write " + given);
}

bool OutputFile::close()
{
    if (file == nullptr) {
        return false;
    }
    const bool inPlace = target.kind == OutputTarget::Kind::InPlace;
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0 && (inPlace || syncToDisk(file));
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!flushed) {
        errno = flushError;
    }
    return (flushed && closed) || fail("cannot finish writing " + given);
}

bool OutputFile::commit()
{
    if (target.kind == OutputTarget::Kind::InPlace) {
        return true;
    }
    if (!replace(temporary, target)) {
        return fail("cannot put " + given + " in place");
    }
    forgetPendingFile(temporary);
    committed = true;
    return true;
}

bool OutputFile::sameFileAs(const OutputFile& other) const
{
    return sameFile(target, other.target);
}

} // namespace output
