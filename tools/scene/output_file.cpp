#include "tools/scene/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace scene {
namespace {
constexpr std::size_t WRITE_BUFFER = 1 << 20;
} // namespace

OutputFile::OutputFile(std::string path) : target(std::move(path))
{
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "." + name + ".tmp-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        problem = "cannot write " + target + ": " + std::strerror(errno);
        return;
    }
    temporary = pattern;
    file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        problem = "cannot write " + target + ": " + std::strerror(errno);
        ::close(descriptor);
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

bool OutputFile::close()
{
    if (file == nullptr) {
        return false;
    }
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0 && fsync(fileno(file)) == 0;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!flushed || !closed) {
        problem = "cannot finish writing " + target + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temporary.c_str(), 0666 & ~mask);
    return true;
}

bool OutputFile::commit()
{
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        problem = "cannot put " + target + " in place: " + std::strerror(errno);
        return false;
    }
    committed = true;
    return true;
}

} // namespace scene
