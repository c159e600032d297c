/*
 * Writes real files into a test folder and checks what OutputFile leaves there at each stage. The
 * order it exercises is append, close, commit: the target keeps its old text until the commit, and
 * an object destroyed without one leaves no file. The fixture counts the folder's entries, so a
 * leftover temporary file shows as one too many.
 */
#include "files/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using output::OutputFile;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = testing_support::makeTestFolder(
            "output-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    static std::string readText(const std::string& file)
    {
        // Binary mode keeps line ends as written. A file that cannot be opened reads as an empty
        // string, not as an error.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::size_t filesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

// Pieces of uneven sizes, several megabytes in all, so that the write buffer
// fills and empties several times on the way, at points inside pieces.
TEST_F(OutputFileTest, ALongFileArrivesWholeAndReplacesTheOldOne)
{
    std::ofstream(path("scene.json"), std::ios::binary) << "old";
    std::string expected;
    {
        OutputFile file(path("scene.json"));
        ASSERT_NE(file.stream(), nullptr) << file.error();
        for (int k = 0; expected.size() < 5'500'000; ++k) {
            // Lengths lie between 1 and 70,000: k = 1 gives 7,920, k = 9 gives 71,271 % 70,000 + 1
            // = 1,272. The letter changes with k, so a lost or swapped piece shows in the
            // comparison.
            const auto length = static_cast<std::size_t>(1 + (k * 7919) % 70'000);
            const std::string piece(length, static_cast<char>('a' + k % 26));
            ASSERT_TRUE(file.append(piece));
            expected += piece;
        }
        EXPECT_EQ(readText(path("scene.json")), "old") << "the target changed before the commit";
        ASSERT_TRUE(file.close()) << file.error();
        ASSERT_TRUE(file.commit()) << file.error();
    }
    EXPECT_EQ(readText(path("scene.json")), expected);
    EXPECT_EQ(filesInFolder(), 1U) << "a temporary file was left behind";
}

TEST_F(OutputFileTest, AFileNotCommittedLeavesNothing)
{
    {
        // Neither closed nor committed: the destructor at the end of this scope has to clear away
        // what was written before the entries are counted.
        OutputFile file(path("scene.json"));
        ASSERT_TRUE(file.append(std::string(3'000'000, 'x')));
    }
    EXPECT_EQ(filesInFolder(), 0U);
}

TEST_F(OutputFileTest, AFileThatCannotBeMadeTakesNoText)
{
    OutputFile file(path("no-such-folder/scene.json"));
    EXPECT_EQ(file.stream(), nullptr);
    EXPECT_NE(file.error().find("cannot write"), std::string::npos) << file.error();
    EXPECT_FALSE(file.append("text"));
    EXPECT_FALSE(file.close());
}

} // namespace
