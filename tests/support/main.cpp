// Each program runs all of its tests in one process, one after the other. A test leaves nothing
// behind for the next: what it changes is either owned by its fixture or put back by it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
