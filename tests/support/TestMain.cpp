/*
 * Adds the isolation listener before any test runs.
 */
#include "support/Test.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    mt::test::IsolateTests();
    return RUN_ALL_TESTS();
}
