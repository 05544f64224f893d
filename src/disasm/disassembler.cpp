// The disassembler's command (option key A): asks whether the tape or memory
// is to be listed, and writes the listing file.
#include "disasm/disassembler.h"

#include <cstdio>
#include <memory>

#include "core/machine.h"
#include "core/notice.h"
#include "devices/printer.h"
#include "disasm/listing.h"
#include "disasm/listing_image.h"
#include "disasm/tape_image.h"

namespace {

// The heading, the instruction lines and the closing line into the open
// printer file; false at the first write that failed.
bool writeListing(Machine& m, const ListingImage& image) {
  return writePrinterFile(m, m.listingMode == 1 ? tapeHeading(m.tape.path) : memoryHeading(m)) &&
         writePrinterFile(m, listingBody(image, m.PC >= 0 && m.PC < image.n ? m.PC : 0)) &&
         writePrinterFile(m, listingClosing());
}

void endListing(Machine& m) {
  m.listingMode = 0;
  m.printer.printLine.clear();
}

}  // namespace

void runDisassembler(Machine& m) {
  Answer source = question(m, " YES - disassemble txt-file,  NO - disasemble memory ",
                           " Disassemble codes from file or from memory ? ", Buttons::YesNo,
                           Icon::Question);
  m.listingMode = source == Answer::Yes ? 1 : 2;

  auto image = std::make_unique<ListingImage>();
  if (m.listingMode == 1) {
    if (!readTapeImage(m, *image)) {
      m.listingMode = 0;
      return;
    }
  } else {
    copyMemoryImage(m, *image);
  }
  m.host->sleepMs(10);

  // With printing off the listing gets a file of its own (".diz", since
  // listingMode is set); with printing on it goes on in the printer file.
  const bool ownFile = !m.printer.printerOn;
  if (ownFile && !createPrinterFile(m)) return endListing(m);  // its box has said so
  bool written = writeListing(m, *image);
  if (ownFile) {
    written = closePrinterFile(m) && written;
    // A listing cut short (a full disk) is no listing: its file goes.
    if (!written) std::remove(m.printer.fileName.c_str());
  }
  endListing(m);
  if (written)
    question(m, " Done. ", "Disassembler, info: ", Buttons::Ok, Icon::Information);
  else if (ownFile)
    errorBox(m, "  Listing  not  written:  file  error. ", " Disassembler:  nothing done. ");
  else
    printerFileFailed(m);
}
