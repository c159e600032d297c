#include "tools/scene/first_failure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace {

using scene::FirstFailure;

// Work on several threads where two pieces throw: every other piece still
// runs, and one of the two exceptions reaches the thread that goes on.
TEST(FirstFailureTest, AnExceptionOnAnyThreadReachesTheCallerOnce)
{
    FirstFailure failure;
    std::atomic<int> finished{0};
#pragma omp parallel for num_threads(4)
    for (int piece = 0; piece < 64; ++piece) {
        failure.run([&] {
            if (piece == 10 || piece == 40) {
                throw std::runtime_error(std::to_string(piece));
            }
            ++finished;
        });
    }
    EXPECT_EQ(finished.load(), 62);
    try {
        failure.rethrow();
        ADD_FAILURE() << "nothing was thrown";
    } catch (const std::runtime_error& thrown) {
        const std::string piece = thrown.what();
        EXPECT_TRUE(piece == "10" || piece == "40") << piece;
    }
}

TEST(FirstFailureTest, WorkThatSucceedsThrowsNothing)
{
    FirstFailure failure;
    int ran = 0;
    failure.run([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_NO_THROW(failure.rethrow());
}

} // namespace
