// Test entry: loads both libraries so that everything they register by name is present.
#include <gtest/gtest.h>

#include "vemo9/library.h"
#include "vemo9_vuzo/library.h"

int main(int argc, char** argv) {
    vemo9::load();
    vemo9_vuzo::load();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
