// Reading one program record from the tape text, code by code, up to its END.
#include "tape/tape_records.h"

#include "core/machine.h"
#include "tape/tape_io.h"
#include "tape/tape_progress.h"
#include "tape/tape_text.h"

RecordResult readRecord(Machine& m, bool checkLowPart, const std::function<void(int)>& take) {
  TapeState& t = m.tape;
  TapeReader reader(m);
  InstructionStart start;
  TapeProgress progress(m);
  while (t.dwC < t.FileSize) {
    if (!progress.keepGoing()) return {RecordEnd::Aborted, 0};
    TapeReader::View v = reader.window(t.dwC, kNumberWindow);
    // A failed read gives an empty number too: code 0, length 0, so dwC still moves by one and the
    // loop ends.
    ParsedNumber n = v.n > 0 ? parseNumber(v.p, v.n) : ParsedNumber{};
    const int code = truncToCode(n.value);
    const bool bad = checkLowPart ? !validCode(code) : (code < 0 || code > 1515);
    // Leaves before dwC moves, so it still points at the refused number.
    if (bad) return {RecordEnd::BadCode, code};
    const bool end = start.isEnd(code);
    take(code);
    // For "  605 \n" the length is 5 and dwC moves 6, onto the line feed, which the next parse
    // skips as blank.
    t.dwC += n.length + 1;
    if (end) return {RecordEnd::End, 0};
  }
  return {RecordEnd::EndOfFile, 0};
}
