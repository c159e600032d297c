/*
 * Turns an output path into a target: whether it is new, existing or written in place, and the
 * folder and name a temporary beside it needs. On POSIX a path is checked with stat, then its
 * symlinks are followed, then its folder is made canonical. A failure returns nothing, with the
 * text in error and the number left in errno, which OutputFile reads afterwards.
 */
#include "files/output_target.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace output {
namespace {

#ifdef _WIN32
constexpr const char* FOLDER_SEPARATORS = "/\\";
#else
constexpr const char* FOLDER_SEPARATORS = "/";
#endif

// "dir/" for "dir/name", "" for "name".
std::string folderPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of(FOLDER_SEPARATORS);
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// With folderPart this adds up to the whole path; a path ending in a separator has an empty name.
std::string namePart(const std::string& path)
{
    const std::size_t slash = path.find_last_of(FOLDER_SEPARATORS);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

#ifdef _WIN32

std::optional<OutputTarget> findOutputTarget(const std::string& path, std::string& error)
{
    namespace fs = std::filesystem;
    // The overloads taking an error code report through it instead of throwing; a query that fails
    // counts as false.
    std::error_code problem;
    OutputTarget target;
    if (fs::is_directory(path, problem)) {
        errno = EISDIR;
        error = std::strerror(EISDIR);
        return std::nullopt;
    }
    target.kind = fs::exists(path, problem) ? OutputTarget::Kind::ExistingFile : OutputTarget::Kind::NewFile;
    target.folder = folderPart(path);
    target.name = namePart(path);
    // The weak form accepts a path whose last parts do not exist yet, as a new file's does not. If
    // resolving fails, the path is used as given.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, problem), problem);
    target.path = problem ? path : resolved.string();
    return target;
}

// No identity is offered here, and findOutputTarget above sets none either, so sameFile rests on
// the paths alone.
std::optional<FileIdentity> standardOutputIdentity()
{
    return std::nullopt;
}

std::size_t longestNameIn(const std::string&)
{
    return 255;
}

#else

namespace {

// Symlinks followed before the chain is called a loop, as the kernel does:
// a chain of this many links still names a file.
constexpr int MOST_LINKS = 40;

// The path at the end of the chain of symlinks that `path` starts, which
// need not exist: a link to a file not made yet names where it will be.
bool followLinks(std::string& path, std::string& error)
{
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) {
            // A missing file ends the chain successfully; a missing folder also lands here and is
            // refused later by realpath.
            if (errno == ENOENT) {
                return true;
            }
            error = std::strerror(errno);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) {
            return true;
        }
        // Tested only after the path has proved to be another link: with 40 links the pass at hops
        // 40 finds the file and returns above, while a 41st link stops here.
        if (hops == MOST_LINKS) {
            break;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            error = std::strerror(errno);
            return false;
        }
        // readlink writes no terminator, so its return value gives the length.
        link.resize(static_cast<std::size_t>(length));
        // A relative link counts from the folder that holds it: "out/latest" pointing to
        // "run1.txt" becomes "out/run1.txt".
        path = link.front() == '/' ? link : folderPart(path) + link;
    }
    // No system call failed here, so errno is set by hand for the caller.
    errno = ELOOP;
    error = std::strerror(ELOOP);
    return false;
}

} // namespace

std::optional<OutputTarget> findOutputTarget(const std::string& path, std::string& error)
{
    OutputTarget target;
    struct stat info {};
    // stat follows symlinks, so info describes the file at the end of the chain, and a link to a
    // file not made yet counts as new.
    const bool exists = stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        error = std::strerror(EISDIR);
        return std::nullopt;
    }
    if (exists) {
        target.identity = FileIdentity{static_cast<unsigned long long>(info.st_dev),
                                       static_cast<unsigned long long>(info.st_ino)};
    }
    if (exists && !S_ISREG(info.st_mode)) {
        // A device, FIFO or terminal is opened by the name it was given:
        // /dev/stdout leads to a pipe that has no name of its own.
        target.kind = OutputTarget::Kind::InPlace;
        target.path = path;
        return target;
    }
    std::string resolved = path;
    if (!followLinks(resolved, error)) {
        return std::nullopt;
    }
    target.name = namePart(resolved);
    const std::string folder = folderPart(resolved);
    char canonical[PATH_MAX];
    // Only the folder is resolved, because realpath needs its whole path to exist and the file may
    // not.
    if (realpath(folder.empty() ? "." : folder.c_str(), canonical) == nullptr) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // realpath ends only the root in a slash: "/tmp" becomes "/tmp/", while "/" stays as it is.
    target.folder = std::string(canonical) + (std::strcmp(canonical, "/") == 0 ? "" : "/");
    target.path = target.folder + target.name;
    if (exists) {
        target.kind = OutputTarget::Kind::ExistingFile;
        // The mask drops the file type and keeps the permissions with the set-user-ID,
        // set-group-ID and sticky bits.
        target.permissions = info.st_mode & 07777;
        target.owner = info.st_uid;
        target.group = info.st_gid;
    }
    return target;
}

std::optional<FileIdentity> standardOutputIdentity()
{
    struct stat info {};
    if (fstat(STDOUT_FILENO, &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

std::size_t longestNameIn(const std::string& folder)
{
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 both on failure and where there is no limit; 255 serves for either.
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

#endif

bool sameFile(const OutputTarget& a, const OutputTarget& b)
{
    // Equal paths catch two outputs that do not exist yet and so have no identity; equal
    // identities catch hard links, one file under two names.
    return a.path == b.path || (a.identity && b.identity && *a.identity == *b.identity);
}

} // namespace output
