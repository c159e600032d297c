// The test runner: the program's resources are registered once, as the
// program's entry does before WinMain.
#include <gtest/gtest.h>

#include "platform/resources.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    platform::registerApplicationResources();
    return RUN_ALL_TESTS();
}
