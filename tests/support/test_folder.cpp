/*
 * Has mkdtemp create a folder with a unique ending under the test runner's temporary folder, and
 * throws when it cannot.
 */
#include "tests/support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace testing_support {

std::filesystem::path makeTestFolder(const std::string& prefix)
{
    const std::string pattern = (std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it gets a writable, null-terminated copy; pattern
    // stays intact for the error message.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder like " + pattern);
    }
    return std::filesystem::path(name.data());
}

} // namespace testing_support
