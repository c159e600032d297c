// Temporary files that SIGINT or SIGTERM removes before the process ends, so
// that an interrupted run leaves nothing beside its targets.
#pragma once

#include <string>

namespace scene {

// From now on SIGINT and SIGTERM remove every pending file, then end the
// process as the signal would have (exit status 130 or 143 in a shell). A
// signal ignored when the process started stays ignored.
void removePendingFilesOnSignals();

// Remembers the file until forgetPendingFile(); false when too many are
// pending already (the file then stays where a signal finds it).
bool addPendingFile(const std::string& path);
void forgetPendingFile(const std::string& path);

} // namespace scene
