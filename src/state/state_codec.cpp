// Encoding and decoding the numbers, strings and run-length coded memory of a
// saved state.
#include "state/state_codec.h"

#include <algorithm>
#include <cstring>

#include "core/text.h"

namespace {

// Each tetrad of a cell is one byte. Memory normally holds 0..15; a tape
// record can load a code whose low part is up to 99, so that much is kept.
constexpr int kTetradMax = 99;

}  // namespace

// The product wraps modulo 2^64, as the algorithm intends. Empty input returns the starting value
// unchanged.
uint64_t fnv1a64(const uint8_t* data, size_t size) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Shifting, rather than copying memory, keeps the file independent of the host's byte order:
// 0x1234 in 2 bytes becomes 34 12. Bits above n bytes are dropped.
void StateWriter::put(uint64_t v, int n) {
  for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The bit pattern is copied, so negative zero and NaN payloads are stored without rounding.
void StateWriter::f64(double& v, const char* name) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  put(bits, 8);
}

// An overlong string is cut and the cut length is written, so a reader given the same maxLength
// accepts it.
void StateWriter::text(std::string& s, size_t maxLength, const char* name) {
  const size_t n = s.size() < maxLength ? s.size() : maxLength;
  put(n, 4);
  bytes.append(s, 0, n);
}

// Tetrad rows are stored as runs: a tetrad byte and how many cells in a row
// hold it (4 bytes). Memory after a reset is one long run of 15s.
void StateWriter::tetrads(int* v, int n, const char* name) {
  // Runs compare clamped values, so 99 followed by 120 is one run of 99. The clamp keeps each
  // value within what the reader accepts; the cells themselves stay unchanged.
  auto clamped = [&](int i) { return v[i] < 0 ? 0 : v[i] > kTetradMax ? kTetradMax : v[i]; };
  // The cells 15, 15, 15, 3 become (15, 3) and (3, 1), 10 bytes in all.
  for (int i = 0; i < n;) {
    int run = 1;
    while (i + run < n && clamped(i + run) == clamped(i)) ++run;
    put(static_cast<uint64_t>(clamped(i)), 1);
    put(static_cast<uint64_t>(run), 4);
    i += run;
  }
}

// Values are written as they are, 8 bytes a run; lo and hi are applied only by the reader.
void StateWriter::numRuns(int* v, int n, int lo, int hi, const char* name) {
  for (int i = 0; i < n;) {
    int run = 1;
    while (i + run < n && v[i + run] == v[i]) ++run;
    i32(v[i]);
    put(static_cast<uint64_t>(run), 4);
    i += run;
  }
}

uint64_t StateReader::get(int n, const char* name) {
  // A failure also moves p_ to the end, so every later read fails too and returns 0, while the
  // first message is kept.
  if (end_ - p_ < n) {
    fail(format("the file ends inside %s", name));
    return 0;
  }
  uint64_t v = 0;
  // The byte is widened before the shift, because shifting an int by 32 or more is undefined.
  for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(p_[i]) << (8 * i);
  p_ += n;
  return v;
}

// The field keeps its old value when the read fails or the number is out of range. The bytes FF FF
// FF FF come back as -1.
void StateReader::num(int& v, int lo, int hi, const char* name) {
  const auto raw = static_cast<int32_t>(static_cast<uint32_t>(get(4, name)));
  if (!ok()) return;
  if (raw < lo || raw > hi) return fail(format("%s = %d is out of range %d..%d", name, raw, lo, hi));
  v = raw;
}

// If the file ends here, v becomes 0.0, so the result counts only while ok() holds.
void StateReader::f64(double& v, const char* name) {
  const uint64_t bits = get(8, name);
  std::memcpy(&v, &bits, sizeof v);
}

void StateReader::flag(bool& v, const char* name) {
  const uint64_t b = get(1, name);
  if (b > 1) return fail(format("%s is not 0 or 1", name));
  v = b == 1;
}

void StateReader::text(std::string& s, size_t maxLength, const char* name) {
  const uint64_t n = get(4, name);
  if (!ok()) return;
  // The length comes from the file, so both limits are checked before any character is copied.
  if (n > maxLength) return fail(format("%s is longer than %zu characters", name, maxLength));
  if (static_cast<uint64_t>(end_ - p_) < n) return fail(format("the file ends inside %s", name));
  s.assign(reinterpret_cast<const char*>(p_), n);
  p_ += n;
}

void StateReader::tetrads(int* v, int n, const char* name) {
  for (int i = 0; i < n && ok();) {
    const auto value = static_cast<int>(get(1, name));
    const uint64_t run = get(4, name);
    if (!ok()) return;
    if (value > kTetradMax) return fail(format("%s holds a tetrad above %d", name, kTetradMax));
    // A run of 0 would fill nothing, and one longer than the cells left would write past the
    // array: with n = 10 and i = 8, a run of 3 is refused.
    if (run == 0 || run > static_cast<uint64_t>(n - i)) return fail(format("%s has a run out of range", name));
    std::fill_n(v + i, run, value);
    i += static_cast<int>(run);
  }
}

void StateReader::numRuns(int* v, int n, int lo, int hi, const char* name) {
  for (int i = 0; i < n && ok();) {
    int value = 0;
    num(value, lo, hi, name);
    const uint64_t run = get(4, name);
    // One check covers both reads, since after a failed num the get fails as well and value is not
    // used.
    if (!ok()) return;
    if (run == 0 || run > static_cast<uint64_t>(n - i)) return fail(format("%s has a run out of range", name));
    std::fill_n(v + i, run, value);
    i += static_cast<int>(run);
  }
}

// The length is at most 40 even where maxLength is larger; the x's only set the size and are then
// replaced by random letters.
void StateRandomiser::text(std::string& s, size_t maxLength, const char* name) {
  s.assign(std::uniform_int_distribution<size_t>(0, maxLength < 40 ? maxLength : 40)(rng_), 'x');
  for (char& c : s) c = static_cast<char>('a' + rng_() % 26);
}

// Only 0..15 is produced, so the writer's clamp never alters these cells and they survive saving
// and loading.
void StateRandomiser::tetrads(int* v, int n, const char* name) {
  for (int i = 0; i < n; ++i) v[i] = static_cast<int>(rng_() % 16);
}
