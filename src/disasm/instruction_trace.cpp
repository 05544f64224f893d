// Formatting the trace lines of executed instructions and the registers they
// changed.
#include "disasm/instruction_trace.h"

#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"
#include "core/register_file.h"
#include "core/text.h"
#include "disasm/listing_line.h"

namespace {

// Fills t in reading order, upper tetrad first: memB supplies the upper and memA the lower tetrad
// of each cell. The masks keep every value in 0..15, which wordText needs because it uses the
// values directly as indexes.
void cellPair(const Machine& m, int high, int low, int* t) {
  t[0] = m.memB[high] & 15;
  t[1] = m.memA[high] & 15;
  t[2] = m.memB[low] & 15;
  t[3] = m.memA[low] & 15;
}

std::string wordText(const int* t) {
  static const char kHex[] = "0123456789ABCDEF";
  return {kHex[t[0]], kHex[t[1]], kHex[t[2]], kHex[t[3]]};
}

bool same(const int* a, const int* b, int n) {
  for (int i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The listing's characters are Windows-1251 bytes; the trace is UTF-8. The
// Cyrillic capitals 0xC0..0xDF are U+0410..U+042F.
std::string utf8OfListing(const std::string& line) {
  std::string s;
  for (char c : line) {
    // Where char is signed, a byte such as 0xC1 is negative and would pass the ASCII test below,
    // so the comparison is made on the unsigned value.
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      s += c;
      continue;
    }
    unsigned cp = b >= 0xC0 ? 0x410 + (b - 0xC0) : '.';
    // A Cyrillic capital becomes two bytes: 0xC1 maps to U+0411, whose upper bits give 0xD0 and
    // whose low six bits give 0x91.
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Column where X starts: past the longest mnemonic of the listing.
constexpr size_t kXColumn = 48;

}  // namespace

// Takes one snapshot of the compared registers; traceLine compares two of them. The bytes of an R
// word lie in neighbouring cells, while the T words keep their high and low bytes in two separate
// runs, hence the two base cells.
TraceRegisters traceRegisters(const Machine& m) {
  TraceRegisters r;
  getY(m, r.y);
  for (int n = 0; n < 15; ++n) cellPair(m, rCell(n), rCell(n) + 1, r.r[n]);
  for (int n = 0; n < 16; ++n) cellPair(m, kCellTHigh + n, kCellTLow + n, r.t[n]);
  cellPair(m, kCellBP, kCellBP + 1, r.bp);
  cellPair(m, kCellBD, kCellBD + 1, r.bd);
  return r;
}

std::string traceLine(int address, int B1, int A1, int B2, int A2, const Machine& after,
                      const TraceRegisters& before) {
  std::string line = utf8OfListing(instructionLine(address, B1, A1, B2, A2));
  // Pad by characters, not bytes: a Cyrillic character takes two bytes.
  size_t shown = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per
  // character.
  for (char c : line) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  // A line that already reaches the column still gets one blank, so X never runs into the
  // mnemonic.
  line.append(shown < kXColumn ? kXColumn - shown : 1, ' ');
  int x[16];
  getX(after, x);
  line += "X=" + tetradRowText(x);
  // Registers are compared by value, so an instruction that writes back the value already there
  // adds nothing to the line.
  const TraceRegisters now = traceRegisters(after);
  if (!same(now.y, before.y, 16)) line += "  Y=" + tetradRowText(now.y);
  for (int n = 0; n < 15; ++n)
    if (!same(now.r[n], before.r[n], 4)) line += format("  R%02d=", n) + wordText(now.r[n]);
  for (int n = 0; n < 16; ++n)
    if (!same(now.t[n], before.t[n], 4)) line += format("  T%02d=", n) + wordText(now.t[n]);
  if (!same(now.bp, before.bp, 4)) line += "  BP=" + wordText(now.bp);
  if (!same(now.bd, before.bd, 4)) line += "  BD=" + wordText(now.bd);
  return line;
}

InstructionTrace::InstructionTrace(std::FILE* out, std::optional<int> from)
    : out_(out), from_(from), active_(!from) {}

void InstructionTrace::beforeInstruction(const Machine& m) {
  // Once set, active_ is not cleared again: tracing goes on after PC has left the start address.
  if (!active_ && from_ && wrapAddress(m.PC) == *from_) active_ = true;
  if (!active_ || failed_) return;
  // Address and codes are kept from before execution, because the instruction may move PC or
  // overwrite its own bytes. The second byte is read for one-byte instructions too;
  // instructionLine leaves it out.
  address_ = wrapAddress(m.PC);
  B1_ = m.memB[address_] & 15;
  A1_ = m.memA[address_] & 15;
  const int next = wrapAddress(address_ + 1);
  B2_ = m.memB[next] & 15;
  A2_ = m.memA[next] & 15;
  before_ = traceRegisters(m);
}

void InstructionTrace::afterInstruction(const Machine& m) {
  if (!active_ || failed_) return;
  std::string line = traceLine(address_, B1_, A1_, B2_, A2_, m, before_);
  const std::string label = labels_ ? labels_->nameOf(address_) : "";
  if (!label.empty()) line += "  <" + label + ">";
  line += "\n";
  if (std::fwrite(line.data(), 1, line.size(), out_) != line.size()) failed_ = true;
}
