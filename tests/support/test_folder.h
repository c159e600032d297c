// A folder of a test's own under the test runner's temporary folder, made
// anew for each run: two runs at once (two trees on one machine, say) never
// share one.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A new, empty folder whose name starts with `prefix`.
std::filesystem::path makeTestFolder(const std::string& prefix);

} // namespace testing_support
