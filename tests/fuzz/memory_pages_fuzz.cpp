// The 128 K memory: page maps requested and switched, writes of any length
// anywhere mirrored into the pages that show the same segment, the memory
// mode switched, its questions answered Yes or No.
//
// Input: one byte of options (a bit unused, answer No, program mode), then
// operations of four bytes (kind, three parameters). After every operation
// pages that show the same segment hold
// the same cells, unless a box stopped the write (the pages are equal again
// after the next switch); every tetrad is in range.
#include "core/machine.h"
#include "core/memory.h"
#include "core/system_area.h"
#include "frontend/scripted_host.h"
#include "fuzz_checks.h"
#include "fuzz_support.h"
#include "fuzz_target.h"

namespace {

constexpr int kMaxOperations = 256;

bool pagesAgree(const Machine& m) {
  if (!m.memMode128) return true;
  const int pages[4] = {m.P0, m.P1, m.P2, m.P3};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      if (pages[i] != pages[j]) continue;
      for (int k = 0; k < kPageCells; ++k)
        if (m.memB[i * kPageCells + k] != m.memB[j * kPageCells + k] ||
            m.memA[i * kPageCells + k] != m.memA[j * kPageCells + k])
          return false;
    }
  return true;
}

}  // namespace

D328_FUZZ_TARGET(memory_pages) {
  if (size == 0) return 0;
  FuzzSession& session = FuzzSession::get();
  Machine& m = session.fresh();
  ScriptedHost host;
  host.keepRecords = false;
  host.defaultAnswer = (data[0] & 2) ? Answer::No : Answer::Yes;
  int boxes = 0;
  host.onBox = [&](const RecordedBox&) { ++boxes; };
  m.host = &host;
  const int programMode = (data[0] >> 2) & 1;

  bool agreed = true;  // no box has stopped a write since the last switch
  for (size_t i = 1, n = 0; i + 4 <= size && n < kMaxOperations; i += 4, ++n) {
    const uint8_t* op = data + i;
    m.programMode = programMode;
    boxes = 0;
    switch (op[0] % 5) {
      case 0:
        // A page map request (P3 P2 | P1 P0) and the switch it asks for.
        m.memB[kCellPageMapRequest] = op[1] >> 4, m.memA[kCellPageMapRequest] = op[1] & 15;
        m.memB[kCellPageMapRequest + 1] = op[2] >> 4, m.memA[kCellPageMapRequest + 1] = op[2] & 15;
        switchSegments(m);
        agreed = true;
        break;
      case 1:
      case 2: {
        // num cells from addr stored, then mirrored (past 32767 too).
        const int addr = ((op[1] << 8) | op[2]) & 0x7FFF;
        const int num = 1 + op[3] + (op[0] % 5 == 2 ? 8192 * (op[3] % 4) : 0);
        for (int k = 0; k < num && addr + k < kMemCells; ++k)
          m.memB[addr + k] = (op[3] + k) & 15, m.memA[addr + k] = (op[1] + k) & 15;
        mirrorWrite(m, addr, num);
        break;
      }
      case 3: {
        // One word stored and mirrored as the registers' stores do.
        const int addr = ((op[1] << 8) | op[2]) & 0x7FFF;
        const int next = wrapAddress(addr + 1);
        writeAddressWord(m, addr, (op[3] << 7) | op[1], op[3] & 1);
        if (op[0] & 8)
          mirrorCellPair(m, addr);
        else
          mirrorStoredWord(m, addr, (m.memB[addr] << 12) | (m.memA[addr] << 8) | (m.memB[next] << 4) | m.memA[next]);
        break;
      }
      case 4:
        setMemoryMode(m, op[1] & 1);
        if (!m.memMode128) agreed = true;
        break;
    }
    if (boxes > 0) agreed = false;
    if (agreed) fuzzCheck(pagesAgree(m));
  }
  checkMachineInRange(m);
  m.host = &session.host;
  return 0;
}
