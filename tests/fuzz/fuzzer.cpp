// fuzzer                        lists the targets
// fuzzer NAME CORPUS [FLAG...]  puts the seeds into the corpus folder and runs libFuzzer on it

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/fake/inspect.h"
#include "tests/fake/runtime.h"
#include "tests/fuzz/target.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*run)(const uint8_t*, size_t));

namespace {

// libFuzzer starts the program again for a merge, with its own arguments in place of ours: the
// target's name travels to that process in the environment.
constexpr const char* kTargetVariable = "VORN_FUZZ_TARGET";

const FuzzTarget* target = nullptr;

int Run(int argc, char** argv) {
  return LLVMFuzzerRunDriver(&argc, &argv, [](const uint8_t* data, size_t size) {
    target->run({data, size});
    // The fake machine keeps every debug trace and the name of every variable read or written,
    // which over millions of inputs fill the memory.
    fake::StatusCodes().clear();
    fake::VariableReads().clear();
    fake::VariableWrites().clear();
    return 0;
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, FuzzTarget>& targets = FuzzTargets();
  if (const char* name = std::getenv(kTargetVariable); name && targets.contains(name)) {
    target = &targets[name];
    (void)target->prepare();  // Some targets set the machine up while they make their seeds.
    return Run(argc, argv);
  }
  if (argc < 3 || !targets.contains(argv[1])) {
    for (const auto& [name, each] : targets) std::puts(name.c_str());
    return argc == 1 ? 0 : 2;
  }
  target = &targets[argv[1]];
  setenv(kTargetVariable, argv[1], 1);
  const std::filesystem::path corpus = argv[2];
  size_t number = 0;
  for (const Bytes& seed : target->prepare()) {
    if (is_directory(corpus))
      std::ofstream(corpus / ("seed-" + std::to_string(number++))) << TextOf(seed);
  }

  argv[1] = argv[0];
  return Run(argc - 1, argv + 1);
}
