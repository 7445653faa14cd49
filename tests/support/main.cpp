// The program keeps its state in globals, as firmware does, so every test gets a process of its
// own. CTest starts them that way; run by hand, this forks once for each test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SelectedTests() {
  // Listing applies the filter, and nothing else exposes it; the listing itself is not wanted.
  GTEST_FLAG_SET(list_tests, true);
  testing::internal::CaptureStdout();
  const int listed = RUN_ALL_TESTS();
  testing::internal::GetCapturedStdout();
  GTEST_FLAG_SET(list_tests, false);

  std::vector<std::string> names;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int s = 0; listed == 0 && s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& test = *suite.GetTestInfo(t);
      if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
    }
  }
  return names;
}

bool PassesAlone(const std::string& name) {
  std::fflush(nullptr);
  if (fork() == 0) {
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    struct FailurePrinter : testing::EmptyTestEventListener {
      void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed())
          std::printf("%s:%d: %s\n", result.file_name(), result.line_number(), result.message());
        std::fflush(stdout);
      }
    };
    listeners.Append(new FailurePrinter);
    GTEST_FLAG_SET(filter, name);
    std::exit(RUN_ALL_TESTS());
  }
  int status = 0;
  return wait(&status) > 0 && status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const std::vector<std::string> names = SelectedTests();
  if (names.size() <= 1) return RUN_ALL_TESTS();

  size_t failed = 0;
  for (const std::string& name : names) {
    if (PassesAlone(name)) continue;
    std::printf("FAILED %s\n", name.c_str());
    ++failed;
  }
  std::printf("%zu passed, %zu failed\n", names.size() - failed, failed);
  return failed == 0 ? 0 : 1;
}
