// The printer file: a time-stamped text file in the current directory,
// lines ended by CR LF, text in the Windows-1251 code page.
#include <cstdio>

#include "core/machine.h"
#include "core/notice.h"
#include "core/text.h"
#include "devices/printer.h"

namespace {
const char kBlankLine[] = "              \r\n";  // 14 blanks, CR LF
}

std::string printerFileName(const LocalTime& t, bool listing) {
  return format("%d-%d-%d__%d-%d-%d%s", t.hour, t.minute, t.second, t.day, t.month, t.year,
                listing ? ".diz" : ".txt");
}

void closePrinterFile(Machine& m) {
  m.printer.file.reset();
  m.printer.printerFileOpen = 0;
}

bool createPrinterFile(Machine& m) {
  PrinterState& p = m.printer;
  if (p.printerFileOpen) closePrinterFile(m);
  p.fileName = printerFileName(m.host->localTime(), m.listingMode != 0);
  // Always a new file: one of the same name (same second) is replaced.
  std::FILE* f = std::fopen(p.fileName.c_str(), "w+b");
  if (!f) {
    errorBox(m, "Txt-file not created", "Error");
    return false;
  }
  p.file.reset(f);
  p.printerFileOpen = 1;
  p.printerBytes = 0;
  writePrinterFile(m, kBlankLine);
  p.printLine.clear();
  return true;
}

void writePrinterFile(Machine& m, const std::string& bytes) {
  PrinterState& p = m.printer;
  if (!p.printerFileOpen || !p.file) return;
  size_t written = std::fwrite(bytes.data(), 1, bytes.size(), p.file.get());
  std::fflush(p.file.get());
  p.printerBytes += static_cast<uint32_t>(written);
}
