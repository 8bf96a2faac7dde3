#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Audio and video stay off the machine's devices in tests.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
