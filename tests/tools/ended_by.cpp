// Runs a command, sends it a signal once its outputs are open, and says how
// it ended as its parent sees it (waitpid), not as a shell's $? shows it:
// an _Exit(143) and a death by SIGTERM look alike there.
//   ended_by SIGNAL COMMAND...
// Sends SIGNAL once the command holds a temporary output open in the current
// folder, and exits 0 when the command ended by that signal, 1 otherwise,
// printing "signal N" or "exit N".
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

constexpr int TRIES = 600;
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

bool temporaryOpen(pid_t child)
{
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) {
        return false;
    }
    const std::string folder = std::string(here) + "/";
    const std::string descriptors = "/proc/" + std::to_string(child) + "/fd/";
    DIR* listing = opendir(descriptors.c_str());
    bool found = false;
    while (dirent* entry = listing != nullptr ? readdir(listing) : nullptr) {
        char target[PATH_MAX];
        const ssize_t length = readlink((descriptors + entry->d_name).c_str(), target, sizeof target);
        found = found || (length > 0 && isTemporaryIn(folder, std::string(target, static_cast<std::size_t>(length))));
    }
    if (listing != nullptr) {
        closedir(listing);
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: ended_by SIGNAL COMMAND...\n");
        return 2;
    }
    const int signalNumber = std::atoi(argv[1]);
    const pid_t child = fork();
    if (child == 0) {
        // A shell starts background commands with SIGINT and SIGQUIT
        // ignored; the command gets every signal with its default action.
        for (int s = 1; s < NSIG; ++s) {
            std::signal(s, SIG_DFL);
        }
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    pid_t ended = 0;
    for (int tries = 0; !temporaryOpen(child) && ended == 0 && tries < TRIES; ++tries) {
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
