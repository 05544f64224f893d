/*
 * Splits the output and the expected text into lines and compares them by position, so one lost
 * line shifts the later comparisons too.
 */
#pragma once
// A monitor session's output checked line by line against the expected one.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> transcriptLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line feed makes no difference: "a\nb" and "a\nb\n" both give two lines.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

inline void expectTranscript(const std::string& out, const std::string& expected) {
  const std::vector<std::string> got = transcriptLines(out), want = transcriptLines(expected);
  for (size_t k = 0; k < std::max(got.size(), want.size()); ++k)
    EXPECT_EQ(k < got.size() ? got[k] : "(missing)", k < want.size() ? want[k] : "(none)") << "line " << k + 1;
}
