// Registry of the fuzz targets linked into the test suite.
#include "fuzz/fuzz_registry.h"

namespace {
std::map<std::string, FuzzEntry>& registry() {
  static std::map<std::string, FuzzEntry> targets;
  return targets;
}
}  // namespace

bool registerFuzzTarget(const char* name, FuzzEntry entry) {
  registry()[name] = entry;
  return true;
}

const std::map<std::string, FuzzEntry>& fuzzTargets() { return registry(); }
