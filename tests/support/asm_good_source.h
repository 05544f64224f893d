#pragma once
// Sources that assemble, with the bytes they give: one parameterized test
// (AsmGoodSource.Assembles, in asm_source_forms_test.cpp), instantiated by
// each file with its own table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct GoodSource {
  const char* name;
  std::string source;
  std::vector<uint8_t> bytes;
};

class AsmGoodSource : public ::testing::TestWithParam<GoodSource> {};
