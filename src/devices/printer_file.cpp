// The printer file: a time-stamped text file in the current directory,
// lines ended by CR LF, text in the Windows-1251 code page.
#include <cerrno>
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

bool closePrinterFile(Machine& m) {
  PrinterState& p = m.printer;
  std::FILE* f = p.file.release();
  p.printerFileOpen = 0;
  return !f || std::fclose(f) == 0;
}

void printerFileFailed(Machine& m) {
  printerOff(m);
  errorBox(m, "Txt-file not written", "Error");
}

bool createPrinterFile(Machine& m) {
  PrinterState& p = m.printer;
  if (p.printerFileOpen) closePrinterFile(m);
  // Always a new file. A file of the same name (made within the same second)
  // is never replaced: the new one gets "_2", "_3", ... before its extension.
  const std::string name = printerFileName(m.host->localTime(), m.listingMode != 0);
  const size_t dot = name.rfind('.');
  std::FILE* f = nullptr;
  for (int n = 1; n < 1000 && !f; ++n) {
    p.fileName = n == 1 ? name : name.substr(0, dot) + format("_%d", n) + name.substr(dot);
    f = std::fopen(p.fileName.c_str(), "wx+b");
    if (!f && errno != EEXIST) break;
  }
  if (f) {
    p.file.reset(f);
    p.printerFileOpen = 1;
    p.printerBytes = 0;
    if (!writePrinterFile(m, kBlankLine)) {
      // Created but refused its first line (a full disk): not a printer file.
      closePrinterFile(m);
      std::remove(p.fileName.c_str());
      f = nullptr;
    }
  }
  if (!f) {
    errorBox(m, "Txt-file not created", "Error");
    return false;
  }
  p.printLine.clear();
  return true;
}

bool writePrinterFile(Machine& m, const std::string& bytes) {
  PrinterState& p = m.printer;
  if (!p.printerFileOpen || !p.file) return false;
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), p.file.get());
  p.printerBytes += static_cast<uint32_t>(written);
  return written == bytes.size() && std::fflush(p.file.get()) == 0;
}
