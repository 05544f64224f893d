// Walks over the program from BP: the END that closes it (checked before a
// run and by the panel's edit keys) and its checksum.
#include "tape/program_walk.h"

#include <cmath>

#include "core/indicator.h"
#include "core/instruction_length.h"
#include "core/machine.h"
#include "core/memory.h"
#include "tape/tape_text.h"

namespace {


enum class Walk { End, Checksum };

// The walk shared by findProgramEnd and programChecksum; returns the sum.
int walkProgram(Machine& m, int offset, Walk kind) {
  int p = readAddressWord(m, kCellBP) + offset;
  while (p > 32767) p -= 32768;
  while (p < 0) p += 32768;
  int sum = 0;
  bool endSeen = false;
  while (p < kSystemAreaStart && !endSeen) {
    int B = m.memB[p], A = m.memA[p];
    if (B < 0 || B > 15 || A < 0 || A > 15) {
      m.overflowLamp = kLampLit;
      m.screenChanged = 1;
      m.tape.checksum = -999999;
      if (kind == Walk::Checksum) m.host->sleepMs(4);
      return -999999;
    }
    if (isTwoByte(B)) {
      sum += B + A;
      ++p;
      B = m.memB[p];
      A = m.memA[p];
    } else if (100 * B + A == kEndCode) {
      endSeen = true;
    }
    sum += B + A;
    ++p;
  }
  if (p > kSystemAreaStart - 1) {
    m.overflowLamp = kLampLit;
    m.screenChanged = 1;
    if (kind == Walk::End)
      m.programEnd = 32767;
    else
      m.host->sleepMs(2);
  } else {
    m.programEnd = p - 1;
    if (kind == Walk::Checksum) sum -= 17;
  }
  m.tape.checksum = sum;
  return sum;
}

}  // namespace

void findProgramEnd(Machine& m, int offset) { walkProgram(m, offset, Walk::End); }

int programChecksum(Machine& m, int offset) { return walkProgram(m, offset, Walk::Checksum); }

int offsetFromX(Machine& m, double eps) {
  const int* x = &m.memA[kCellXY];
  const int t13 = x[13], t14 = x[14], t15 = x[15];
  if (t13 == 0 && (t14 > 0 || t15 > 5)) {
    m.overflowLamp = kLampLit;
    return 0;
  }
  if (t13 != 0 || (t14 == 0 && t15 == 0)) return 0;
  const double v = m.dbl_X + eps;
  // X holds at most five integer digits here; anything else (a stale or
  // unreadable X) is treated as too big.
  if (!(std::fabs(v) < 100000.0)) {
    m.overflowLamp = kLampLit;
    return 0;
  }
  int offset = static_cast<int>(v);
  if (readAddressWord(m, kCellBP) + offset < 0) {
    m.overflowLamp = kLampLit;
    offset = 0;
  }
  return offset;
}
