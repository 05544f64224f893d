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
    createPrinterFile(m);
    writePrinterFile(m, "____tpu_on____\r\n");
    p.printerActive = 1;
    redrawIfKeyboardShown(m);
  } else if (p.printerFileOpen) {
    writePrinterFile(m, "              \r\n");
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
      writePrinterFile(m, "____tpu_off___\r\n");
      p.printerBytes = 0;
      closePrinterFile(m);
    }
    redrawIfKeyboardShown(m);
    return;
  }
  if (p.printerFileOpen) {
    closePrinterFile(m);
    p.printerBytes = 0;
  }
  createPrinterFile(m);
  p.printerEndArmed = 1;
}
