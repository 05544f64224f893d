#pragma once
// One name generator for every parameterised suite, so that a case prints as
// Suite/LOG_0 instead of Suite/17. A case is named by caseName(param): a
// struct with a `name` member gives that name, a text or a number itself, and any
// other parameter type a caseName overload next to it (found by argument-
// dependent lookup). The text is reduced to letters, digits and underscores.
//
//   INSTANTIATE_TEST_SUITE_P(Cases, Functions, ::testing::Values(...), CaseName());
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <concepts>
#include <set>
#include <string>
#include <type_traits>

template <class T>
  requires requires(const T& c) { std::string(c.name); }
std::string caseName(const T& c) {
  return std::string(c.name);
}

inline std::string caseName(const std::string& text) { return text; }
inline std::string caseName(const char* text) { return text; }

template <class T>
  requires std::is_arithmetic_v<T>
std::string caseName(T v) {
  return v < 0 ? "minus_" + std::to_string(-static_cast<long long>(v)) : std::to_string(static_cast<long long>(v));
}

// A number for a case name: "12.5" gives 12_5, "-0.5" minus_0_5.
inline std::string caseNumber(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v < 0 ? -v : v);
  return (v < 0 ? "minus_" : "") + std::string(text);
}

// Letters and digits stay, a minus before a digit reads "minus"; every other
// run of characters becomes one '_'.
inline std::string sanitizeCaseName(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool beforeDigit = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
    if (c == '-' && beforeDigit)
      out += out.empty() || out.back() == '_' ? "minus_" : "_minus_";
    else if (std::isalnum(c))
      out += static_cast<char>(c);
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "case" : out;
}

// A name that repeats within a suite gets its case number added. Cases of one
// suite are named in order from index 0 before the next suite's, so the names
// seen so far are forgotten at index 0.
inline std::string uniqueCaseName(const std::string& name, size_t index) {
  static std::set<std::string> seen;
  if (index == 0) seen.clear();
  std::string unique = seen.count(name) ? name + "_" + std::to_string(index) : name;
  seen.insert(unique);
  return unique;
}

struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return uniqueCaseName(sanitizeCaseName(caseName(info.param)), info.index);
  }
};
