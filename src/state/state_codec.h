#pragma once
// The byte level of a saved machine state: explicit little-endian numbers,
// the checksum, and the three walkers that the field list (state_fields)
// drives - a writer, a checking reader and a randomiser for tests and fuzz
// seeds. Every walker offers the same calls, so one field list serves all.
#include <cstdint>
#include <random>
#include <string>

// The format version written. Version 1 (still read) kept three fields that no
// longer meant anything (the instruction's decimal composites, the number
// converter's scratch tetrads, the last panel key) and the redraw request.
constexpr uint32_t kStateVersion = 2;
constexpr uint32_t kStateOldestVersion = 1;

// FNV-1a, 64 bits.
uint64_t fnv1a64(const uint8_t* data, size_t size);

class StateWriter {
 public:
  void num(int& v, int lo, int hi, const char* name) { i32(v); }
  void u32(uint32_t& v, const char* name) { put(v, 4); }
  void tick(uint32_t& v, const char* name) { put(v - clockNow, 4); }
  void u64(uint64_t& v, const char* name) { put(v, 8); }
  void f64(double& v, const char* name);
  void flag(bool& v, const char* name) { put(v ? 1 : 0, 1); }
  void text(std::string& s, size_t maxLength, const char* name);
  void tetrads(int* v, int n, const char* name);
  void numRuns(int* v, int n, int lo, int hi, const char* name);

  // Tick counts are stored relative to the clock at the time of saving.
  uint32_t clockNow = 0;
  uint32_t version = kStateVersion;
  std::string bytes;

 private:
  void i32(int v) { put(static_cast<uint32_t>(v), 4); }
  void put(uint64_t v, int n);
};

class StateReader {
 public:
  StateReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  void num(int& v, int lo, int hi, const char* name);
  void u32(uint32_t& v, const char* name) { v = static_cast<uint32_t>(get(4, name)); }
  void tick(uint32_t& v, const char* name) { v = static_cast<uint32_t>(get(4, name)) + clockNow; }
  void u64(uint64_t& v, const char* name) { v = get(8, name); }
  void f64(double& v, const char* name);
  void flag(bool& v, const char* name);
  void text(std::string& s, size_t maxLength, const char* name);
  void tetrads(int* v, int n, const char* name);
  void numRuns(int* v, int n, int lo, int hi, const char* name);

  // Tick counts come back relative to the clock of the machine loading them.
  uint32_t clockNow = 0;
  uint32_t version = kStateVersion;  // of the file being read
  bool ok() const { return error.empty(); }
  bool atEnd() const { return p_ == end_; }
  // The first problem met ("field PC out of range"); reading stops there.
  std::string error;

 private:
  uint64_t get(int n, const char* name);
  void fail(const std::string& what) {
    if (error.empty()) error = what;
    p_ = end_;
  }
  const uint8_t* p_;
  const uint8_t* end_;
};

// Gives every field a random value inside its range (tests, fuzz seeds).
class StateRandomiser {
 public:
  explicit StateRandomiser(uint32_t seed) : rng_(seed) {}
  uint32_t version = kStateVersion;
  void num(int& v, int lo, int hi, const char* name) { v = std::uniform_int_distribution<int>(lo, hi)(rng_); }
  void u32(uint32_t& v, const char* name) { v = static_cast<uint32_t>(rng_()); }
  void tick(uint32_t& v, const char* name) { v = static_cast<uint32_t>(rng_()); }
  void u64(uint64_t& v, const char* name) { v = (static_cast<uint64_t>(rng_()) << 32) | rng_(); }
  void f64(double& v, const char* name) { v = std::uniform_real_distribution<double>(-1e9, 1e9)(rng_); }
  void flag(bool& v, const char* name) { v = rng_() & 1; }
  void text(std::string& s, size_t maxLength, const char* name);
  void tetrads(int* v, int n, const char* name);
  void numRuns(int* v, int n, int lo, int hi, const char* name) {
    for (int i = 0; i < n; ++i) num(v[i], lo, hi, name);
  }

 private:
  std::mt19937 rng_;
};
