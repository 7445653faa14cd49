// fuzzer                        lists the targets
// fuzzer NAME CORPUS [FLAG...]  puts the seeds into the corpus folder and runs libFuzzer on it

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/fake/inspect.h"
#include "tests/fuzz/target.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*run)(const uint8_t*, size_t));

int main(int argc, char** argv) {
  if (argc < 3 || !FuzzTargets().contains(argv[1])) {
    for (const auto& [name, target] : FuzzTargets()) std::puts(name.c_str());
    return argc == 1 ? 0 : 2;
  }
  static const FuzzTarget target = FuzzTargets()[argv[1]];
  const std::filesystem::path corpus = argv[2];
  size_t number = 0;
  for (const Bytes& seed : target.prepare()) {
    if (is_directory(corpus))
      std::ofstream(corpus / ("seed-" + std::to_string(number++))) << TextOf(seed);
  }

  argv[1] = argv[0];
  --argc;
  ++argv;
  return LLVMFuzzerRunDriver(&argc, &argv, [](const uint8_t* data, size_t size) {
    target.run({data, size});
    // The fake machine keeps every debug trace, which over millions of inputs fills the memory.
    fake::StatusCodes().clear();
    return 0;
  });
}
