// printByte: the one road of every byte to the printer.
#include "core/machine.h"
#include "core/x_register.h"
#include "devices/printer.h"

namespace {

// Windows-1251 bytes of the Cyrillic capitals that the codes 96..127 stand
// for (KOI-7 N2 order). 127 is the DEL byte without small letters and the
// hard sign with them.
constexpr unsigned char kLetters[32] = {
    0xDE, 0xC0, 0xC1, 0xD6, 0xC4, 0xC5, 0xD4, 0xC3,  // 96..103
    0xD5, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE,  // 104..111
    0xCF, 0xDF, 0xD0, 0xD1, 0xD2, 0xD3, 0xC6, 0xC2,  // 112..119
    0xDC, 0xDB, 0xC7, 0xD8, 0xDD, 0xD9, 0xD7, 0x7F,  // 120..127
};
constexpr unsigned char kHardSign = 0xDA;
constexpr uint32_t kPrinterFileLimit = 100000000;

unsigned char letter(int c, bool small) {
  if (c == 127 && small) return kHardSign;
  return cyrillicCapital(c);
}

// The byte written for character c (32..127); alt: the byte's top bit was
// set, or SO is in force in print-screen mode.
unsigned char printedByte(const Machine& m, int c, bool alt) {
  if (!m.printSmall) return c < 96 ? static_cast<unsigned char>(c) : letter(c, false);
  if (c < 64 || !alt) return static_cast<unsigned char>(c);
  // Small letters on: KOI-8 Cyrillic, 192..223 small, 224..255 capital.
  if (c < 96) return static_cast<unsigned char>(letter(c + 32, true) + 32);
  return letter(c, true);
}

}  // namespace

unsigned char cyrillicCapital(int c) { return kLetters[(c - 96) & 31]; }

bool printByte(Machine& m, int h, int l) {
  endEntry(m);
  PrinterState& p = m.printer;
  m.ins.deviceCode = 224;
  p.printerEndArmed = 0;
  if (!p.printerOn || !p.printerFileOpen) {
    p.printerActive = 0;
    return false;
  }
  if (p.printerBytes > kPrinterFileLimit) {
    closePrinterFile(m);
    p.printerOn = 0;
    p.printerActive = 0;
    p.printerBytes = 0;
    return false;
  }
  int c = (16 * h + l) & 255;
  bool alt = false;
  if (c > 127) {
    c -= 128;
    alt = true;
  }
  if (c == 14) p.printSoFlag = 1;
  if (c == 15) p.printSoFlag = 0;
  if (p.printSoFlag == 1 && m.printSmallMode == 1) alt = true;

  if (static_cast<int>(p.printLine.size()) > kPrintLineMax - 2) p.printLine.resize(kPrintLineMax - 1);
  if (c == 10) {
    const bool written = writePrinterFile(m, p.printLine.empty() ? "              \r\n" : p.printLine + "\r\n");
    p.printLine.clear();
    if (!written) {
      printerFileFailed(m);
      return false;
    }
    return true;
  }
  if (c < 32) return true;
  p.printLine.push_back(static_cast<char>(printedByte(m, c, alt)));
  return true;
}
