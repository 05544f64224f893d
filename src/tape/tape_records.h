#pragma once
// Reading one program record: codes from dwC up to the END that stands at an
// instruction start.
#include <functional>

struct Machine;

enum class RecordEnd {
  End,        // the END was read; dwC stands one character after its code
  EndOfFile,  // the file ended first
  BadCode,    // a code outside 0..1515 (or, when asked, with a low part above 15)
  Aborted,    // Esc stopped the reading (dwC after the last code taken)
};

struct RecordResult {
  RecordEnd end = RecordEnd::EndOfFile;
  int badCode = 0;
};

// Reads codes at dwC within number windows, moving dwC over each. Every
// accepted code (the END included) is handed to take. A position where no
// number can be parsed reads as the code 0 and moves dwC by one. FileSize must
// be current. A long record keeps the window answering (events pumped) and
// stops at Esc.
RecordResult readRecord(Machine& m, bool checkLowPart, const std::function<void(int)>& take);
