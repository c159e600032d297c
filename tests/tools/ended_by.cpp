// Runs a command, sends it a signal once its outputs are open, and says how
// it ended as its parent sees it (waitpid), not as a shell's $? shows it:
// an _Exit(143) and a death by SIGTERM look alike there.
//   ended_by SIGNAL COMMAND...
// Sends SIGNAL once a temporary output file (".NAME.tmp-XXXXXX") shows in
// the current folder, and exits 0 when the command ended by that signal,
// 1 otherwise, printing "signal N" or "exit N".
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

bool temporaryShows()
{
    DIR* folder = opendir(".");
    bool found = false;
    while (dirent* entry = folder != nullptr ? readdir(folder) : nullptr) {
        found = found || (entry->d_name[0] == '.' && std::strstr(entry->d_name, ".tmp-") != nullptr);
    }
    if (folder != nullptr) {
        closedir(folder);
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
    for (int tries = 0; !temporaryShows() && ended == 0 && tries < TRIES; ++tries) {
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
