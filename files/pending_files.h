// Temporary files that are removed however the process ends before they are
// put in place: a signal that ends it, an abort or a crash, or an exit() from
// inside a library, so that nothing is left beside the targets.
#pragma once

#include <functional>
#include <string>

namespace output {

// From now on every signal that would end the process (SIGHUP, SIGINT,
// SIGQUIT, SIGTERM, SIGUSR1, SIGALRM, SIGXCPU, SIGABRT, SIGSEGV and the
// rest) removes every pending file, runs `onSignal` when given (it must be
// async-signal-safe), and then ends the process by that same signal, so that
// a parent sees how it ended. A signal ignored when the process started stays
// ignored. SIGXFSZ is ignored, so that a write past the file size limit fails
// with its reason instead of killing the process; exit() removes the pending
// files too.
void removePendingFilesOnEveryEnd(void (*onSignal)() = nullptr);

// Remembers the file until forgetPendingFile(); false when too many are
// pending already (the file then stays where a signal finds it).
bool addPendingFile(const std::string& path);

#ifndef _WIN32
// Makes a new file from a mkstemp pattern ("...XXXXXX", filled in with its
// name) and remembers it, with every signal held back in between, so that
// none can end the process after the file exists and before it is
// remembered. The file's descriptor, or -1 with errno set.
int createPendingFile(std::string& pattern);

// Gives a file a new name from a mkstemp pattern (filled in with the name)
// through `makeName(path)`, which makes that path or fails with errno set
// (EEXIST when the name is taken: another is tried), and remembers it, with
// every signal held back in between. False, with errno set, when it cannot.
bool namePendingFile(std::string& pattern, const std::function<bool(const std::string& path)>& makeName);
#endif
void forgetPendingFile(const std::string& path);

// Forgets every pending file without removing it: for a child process that
// shares its parent's files and must leave them to the parent.
void forgetAllPendingFiles();

} // namespace output
