#include "support/Test.h"

#ifdef __SANITIZE_ADDRESS__
// The graphics driver keeps memory in its own globals, which would count as leaked once it was unloaded.
extern "C" int dlclose(void*) noexcept { return 0; }
#endif

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    mt::test::IsolateTests();
    return RUN_ALL_TESTS();
}
