// Runs a command, sends it a signal once its outputs are open, and says how
// it ended as its parent sees it (waitpid), not as a shell's $? shows it:
// an _Exit(143) and a death by SIGTERM look alike there.
//   ended_by SIGNAL OUTPUTS COMMAND...
// Sends SIGNAL once the command holds OUTPUTS temporary outputs open in the
// current folder (it opens them one after another: a signal after the first
// would find the second not yet made), and exits 0 when the command ended by
// that signal, 1 otherwise, printing "signal N" or "exit N".
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A bound of five minutes, so that a command that never opens its outputs
// fails the check instead of hanging it.
constexpr int TRIES = 6000;
constexpr useconds_t TRY_EVERY_US = 50000;

// A temporary output is a file of the folder without a name (which /proc
// shows as "FOLDER/#INODE (deleted)") or a named one (".NAME.tmp-XXXXXX").
bool isTemporaryIn(const std::string& folder, const std::string& file)
{
    if (file.size() <= folder.size() || file.compare(0, folder.size(), folder) != 0) {
        return false;
    }
    const std::string name = file.substr(folder.size());
    const std::string deleted = " (deleted)";
    const bool unnamed = name.front() == '#' && name.size() > deleted.size()
        && name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0;
    return unnamed || (name.front() == '.' && name.find(".tmp-") != std::string::npos);
}

int temporariesOpen(pid_t child)
{
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) {
        return false;
    }
    const std::string folder = std::string(here) + "/";
    const std::string descriptors = "/proc/" + std::to_string(child) + "/fd/";
    DIR* listing = opendir(descriptors.c_str());
    int found = 0;
    while (dirent* entry = listing != nullptr ? readdir(listing) : nullptr) {
        char target[PATH_MAX];
        const ssize_t length = readlink((descriptors + entry->d_name).c_str(), target, sizeof target);
        if (length > 0 && isTemporaryIn(folder, std::string(target, static_cast<std::size_t>(length)))) {
            ++found;
        }
    }
    if (listing != nullptr) {
        closedir(listing);
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: ended_by SIGNAL OUTPUTS COMMAND...\n");
        return 2;
    }
    const int signalNumber = std::atoi(argv[1]);
    const int outputs = std::atoi(argv[2]);
    const pid_t child = fork();
    if (child == 0) {
        // A shell starts background commands with SIGINT and SIGQUIT
        // ignored; the command gets every signal with its default action.
        for (int s = 1; s < NSIG; ++s) {
            std::signal(s, SIG_DFL);
        }
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    int status = 0;
    pid_t ended = 0;
    for (int tries = 0; temporariesOpen(child) < outputs && ended == 0 && tries < TRIES; ++tries) {
        usleep(TRY_EVERY_US);
        ended = waitpid(child, &status, WNOHANG);
    }
    if (ended == 0) {
        kill(child, signalNumber);
        waitpid(child, &status, 0);
    }
    if (WIFSIGNALED(status)) {
        std::printf("signal %d\n", WTERMSIG(status));
        return WTERMSIG(status) == signalNumber ? 0 : 1;
    }
    std::printf("exit %d\n", WEXITSTATUS(status));
    return 1;
}
