#include "files/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/large_writes.h"
#include "files/pending_files.h"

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

// A new, empty file of a name no other file has, in the target's folder,
// remembered as pending; `temporary` is set to its name. Windows has no
// unnamed files: `unnamed` stays -1.
std::FILE* openTemporaryBeside(const OutputTarget& target, std::string& temporary, int&)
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

// Windows files carry no mode, owner or group of the kind a replaced file's
// would be given.
void giveAttributes(std::FILE*, const OutputTarget&) {}

bool syncToDisk(std::FILE* file)
{
    return _commit(_fileno(file)) == 0;
}

bool putInPlace(const OutputTarget& target, const std::string& temporary, int)
{
    if (MoveFileExA(temporary.c_str(), target.path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

void dropUnnamed(int) {}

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

#ifdef O_TMPFILE

// An unnamed file is linked through /proc's link to its descriptor: linkat
// of the descriptor itself (AT_EMPTY_PATH) needs a capability.
std::string linkToDescriptor(int descriptor)
{
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// A file without a name in the folder (O_TMPFILE), which the kernel frees
// however the process ends, SIGKILL included, until it is linked into place;
// -1 where the file system makes none, or where /proc is missing.
int openUnnamedIn(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    struct stat link {};
    if (descriptor >= 0 && lstat(linkToDescriptor(descriptor).c_str(), &link) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool linkUnnamed(int descriptor, const std::string& path)
{
    return linkat(AT_FDCWD, linkToDescriptor(descriptor).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

#else

int openUnnamedIn(const std::string&)
{
    return -1;
}

bool linkUnnamed(int, const std::string&)
{
    errno = ENOTSUP;
    return false;
}

#endif

// The file the output is written to until commit: an unnamed file where the
// file system makes one (`unnamed`, a second descriptor that stays open for
// the link once the stream is closed), else a named temporary beside the
// target, remembered as pending (`temporary`).
std::FILE* openTemporaryBeside(const OutputTarget& target, std::string& temporary, int& unnamed)
{
    int descriptor = openUnnamedIn(target.folder);
    if (descriptor >= 0) {
        unnamed = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (unnamed < 0) {
            ::close(descriptor);
            return nullptr;
        }
    } else {
        std::string pattern = temporaryPattern(target);
        descriptor = createPendingFile(pattern);
        if (descriptor < 0) {
            return nullptr;
        }
        temporary = pattern;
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

// The mode, owner and group the file is to have in place: the replaced
// file's, or a new file's from the umask. Given once the last byte is
// written: a write by anyone but root clears the set-user-ID and
// set-group-ID bits. The owner first, since changing it clears them too;
// only root may give a file away, and anyone else keeps it as their own.
void giveAttributes(std::FILE* file, const OutputTarget& target)
{
    const int descriptor = fileno(file);
    if (target.kind == OutputTarget::Kind::ExistingFile) {
        if (fchown(descriptor, static_cast<uid_t>(target.owner), static_cast<gid_t>(target.group)) != 0) {
            errno = 0;
        }
        fchmod(descriptor, static_cast<mode_t>(target.permissions));
    } else {
        fchmod(descriptor, permissionsForNewFile());
    }
}

// Flushed to the disk, so that a crash cannot leave a renamed file empty.
bool syncToDisk(std::FILE* file)
{
    return fsync(fileno(file)) == 0;
}

// A new file is linked into place, and appears whole at once. A name
// cannot be linked over a file, so a file that is there is replaced in two
// steps: the unnamed file takes a temporary name beside it, and that name is
// renamed over it. A signal that can be caught removes the name; only a
// SIGKILL between the two steps leaves it.
bool linkInPlace(const OutputTarget& target, int unnamed)
{
    if (target.kind == OutputTarget::Kind::NewFile && linkUnnamed(unnamed, target.path)) {
        return true;
    }
    if (target.kind == OutputTarget::Kind::NewFile && errno != EEXIST) {
        return false;
    }
    std::string named = temporaryPattern(target);
    if (!namePendingFile(named, [unnamed](const std::string& path) { return linkUnnamed(unnamed, path); })) {
        return false;
    }
    const bool renamed = std::rename(named.c_str(), target.path.c_str()) == 0;
    const int reason = errno;
    if (!renamed) {
        unlink(named.c_str());
    }
    forgetPendingFile(named);
    errno = reason;
    return renamed;
}

bool putInPlace(const OutputTarget& target, const std::string& temporary, int unnamed)
{
    if (unnamed >= 0) {
        return linkInPlace(target, unnamed);
    }
    return std::rename(temporary.c_str(), target.path.c_str()) == 0;
}

void dropUnnamed(int unnamed)
{
    if (unnamed >= 0) {
        ::close(unnamed);
    }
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
        file = openTemporaryBeside(target, temporary, unnamed);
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
    dropUnnamed(unnamed);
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
    bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    if (flushed && !inPlace) {
        giveAttributes(file, target);
        flushed = syncToDisk(file);
    }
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
    if (!putInPlace(target, temporary, unnamed)) {
        return fail("cannot put " + given + " in place");
    }
    if (!temporary.empty()) {
        forgetPendingFile(temporary);
    }
    committed = true;
    return true;
}

bool OutputFile::sameFileAs(const OutputFile& other) const
{
    return sameFile(target, other.target);
}

} // namespace output
