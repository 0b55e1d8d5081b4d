/*
 * Registers a function under its own name and checks that a lookup fails unless both name and
 * signature match exactly.
 */
#include "runtime/ui/function_registry.h"

#include <gtest/gtest.h>

namespace {

int twice(int n) {
    return 2 * n;
}
RT_FUNCTION(twice);

}  // namespace

TEST(FunctionRegistry, CallsByNameWithTheRegisteredSignature) {
    EXPECT_EQ(rt::ui::function<int(int)>("twice")(21), 42);
    EXPECT_THROW(rt::ui::function<int(long)>("twice"), rt::ScriptError);
    EXPECT_THROW(rt::ui::function<int(int)>("thrice"), rt::ScriptError);
}
