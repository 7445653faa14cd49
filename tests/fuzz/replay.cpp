// One test for each fuzz target. The sanitizers are the judges.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/target.h"

namespace {

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const auto& [name, target] : FuzzTargets()) names.push_back(name);
  return names;
}

class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, SeedsAndFindings) {
  const FuzzTarget& target = FuzzTargets()[GetParam()];
  const std::vector<Bytes> seeds = target.prepare();
  ASSERT_FALSE(seeds.empty());
  for (const Bytes& seed : seeds) target.run(seed);

  // The inputs that once broke the target, and the kept corpus of the last long run: the inputs
  // that between them reached every branch that it found.
  for (const char* folder : {"findings", "corpus"}) {
    std::error_code none;
    const std::string path =
        VORN_SOURCE_DIR "/tests/fuzz/" + std::string(folder) + "/" + GetParam();
    for (const auto& input : std::filesystem::directory_iterator(path, none)) {
      std::ifstream file(input.path(), std::ios::binary);
      target.run(Bytes(std::istreambuf_iterator<char>(file), {}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(TargetNames()),
                         [](const auto& test) { return test.param; });

}  // namespace
