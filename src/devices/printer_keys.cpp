// The printer output switch: Home switches printing on (or feeds a blank
// line), End starts a new file, End twice switches printing off.
#include "core/machine.h"
#include "devices/printer.h"

namespace {

void redrawIfKeyboardShown(Machine& m) {
  if (!m.display.keyboardShown) return;
  m.screenChanged = 1;
  m.host->drawAndPresent();
}

}  // namespace

void printerOff(Machine& m) {
  PrinterState& p = m.printer;
  closePrinterFile(m);
  p.printerOn = 0;
  p.printerEndArmed = 0;
  p.printerActive = 0;
  p.printerBytes = 0;
}

void printerHomeKey(Machine& m) {
  PrinterState& p = m.printer;
  if (!p.printerOn) {
    p.printerOn = 1;
    p.printerActive = 1;
    if (createPrinterFile(m) && !writePrinterFile(m, "____tpu_on____\r\n")) printerFileFailed(m);
    redrawIfKeyboardShown(m);
  } else if (p.printerFileOpen) {
    if (!writePrinterFile(m, "              \r\n")) printerFileFailed(m);
  } else {
    // The file could not be created: this press switches printing off.
    p.printerOn = 0;
    p.printerActive = 0;
    p.printerBytes = 0;
    redrawIfKeyboardShown(m);
  }
}

void printerEndKey(Machine& m) {
  PrinterState& p = m.printer;
  if (!p.printerOn) return;
  if (p.printerEndArmed) {
    p.printerOn = 0;
    p.printerEndArmed = 0;
    p.printerActive = 0;
    if (p.printerFileOpen) {
      const bool written = writePrinterFile(m, "____tpu_off___\r\n");
      p.printerBytes = 0;
      if (!closePrinterFile(m) || !written) printerFileFailed(m);
    }
    redrawIfKeyboardShown(m);
    return;
  }
  if (p.printerFileOpen) {
    p.printerBytes = 0;
    if (!closePrinterFile(m)) return printerFileFailed(m);
  }
  createPrinterFile(m);
  p.printerEndArmed = 1;
}
