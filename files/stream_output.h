// Text for a stream the tool was given, standard output above all: a write
// that fails (a full disk, a closed pipe) is kept with the system's reason,
// as a file's is.
#pragma once

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace output {

class StreamOutput {
public:
    StreamOutput(std::ostream& stream, std::string name) : out(stream), name(std::move(name)) {}

    bool append(const std::string& text)
    {
        errno = 0;
        return problem.empty() && (static_cast<bool>(out << text) || fail());
    }
    // Everything handed on; false, with the reason, when it cannot be.
    bool finish()
    {
        errno = 0;
        return problem.empty() && (static_cast<bool>(out.flush()) || fail());
    }
    const std::string& error() const { return problem; }

private:
    bool fail()
    {
        problem = "cannot write " + name + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }

    std::ostream& out;
    std::string name;
    std::string problem;
};

} // namespace output
