// Replays the seed corpus of every fuzz target through the target itself, so
// the normal suite (without clang or libFuzzer) runs each kept input under the
// sanitizers of its build. A target without seeds, or a corpus folder without
// a target, is a mistake in the tree and fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_registry.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCorpusRoot = fs::path(D328_FIXTURES).parent_path() / "fuzz" / "corpus";

std::vector<uint8_t> readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzCorpus, EveryTargetReplaysItsSeeds) {
  ASSERT_FALSE(fuzzTargets().empty());
  for (const auto& [name, entry] : fuzzTargets()) {
    const fs::path dir = kCorpusRoot / name;
    ASSERT_TRUE(fs::is_directory(dir)) << "no corpus folder for fuzz target " << name;
    int files = 0;
    for (const auto& f : fs::directory_iterator(dir)) {
      if (!f.is_regular_file()) continue;
      SCOPED_TRACE(f.path().string());
      std::vector<uint8_t> bytes = readAll(f.path());
      EXPECT_EQ(entry(bytes.data(), bytes.size()), 0);
      ++files;
    }
    EXPECT_GT(files, 0) << "empty corpus for fuzz target " << name;
  }
}

TEST(FuzzCorpus, EveryCorpusFolderHasATarget) {
  if (!fs::is_directory(kCorpusRoot)) GTEST_SKIP() << "no corpus folder";
  for (const auto& d : fs::directory_iterator(kCorpusRoot)) {
    if (!d.is_directory()) continue;
    EXPECT_TRUE(fuzzTargets().count(d.path().filename().string()))
        << "corpus without a target: " << d.path();
  }
}

}  // namespace
