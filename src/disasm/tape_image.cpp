/*
 * Turns the text of the tape file into the bytes of a listing image. The file is checked first,
 * and a refusal ends in an error box before anything is read. Then the numbers are parsed one
 * after another through a window at dwC, the tape position in the machine, which serves as the
 * read cursor and is set to 0 before the loop and after success. Each code is validated, split
 * into two tetrads and stored at the next address until the END, the size limit or the end of the
 * file.
 */
#include "disasm/tape_image.h"

#include "core/machine.h"
#include "core/notice.h"
#include "core/text.h"
#include "disasm/listing_image.h"
#include "tape/tape_file.h"
#include "tape/tape_io.h"
#include "tape/tape_text.h"

namespace {

constexpr const char* kNothingDone = " Disassembler:  nothing done. ";
// The texts for the results 1..5 of checkTapeFile.
constexpr const char* kRefusals[] = {
    "",
    " From which file?  Open txt-file with program! ",
    "  Unsupported  file format:  not  txt.",
    "  Unsupported  file format:  not  enough  data.",
    "  Unsupported  file format:  256-bytes-blocks  found.",
    "  Unsupported  file format:  valid  data  not  found.  ",
};
// The listing of a tape file stops short of the system area.
constexpr int kTapeImageLimit = kSystemAreaStart;

}  // namespace

bool readTapeImage(Machine& m, ListingImage& image) {
  int result = checkTapeFile(m);
  if (result != 0) {
    // The range test guards the index into kRefusals; an unexpected result shows the last text.
    errorBox(m, result >= 1 && result <= 5 ? kRefusals[result] : kRefusals[5], kNothingDone);
    return false;
  }
  TapeReader reader(m);
  InstructionStart start;
  m.tape.dwC = 0;
  int a = 0;
  bool end = false;
  while (m.tape.dwC < m.tape.FileSize && a < kTapeImageLimit && !end) {
    TapeReader::View window = reader.window(m.tape.dwC, kNumberWindow);
    ParsedNumber number = window.n > 0 ? parseNumber(window.p, window.n) : ParsedNumber{};
    int code = truncToCode(number.value);
    if (!validCode(code)) {
      errorBox(m, format(" Invalid code found in file:  code = %d  ", code), kNothingDone);
      return false;
    }
    end = start.isEnd(code);
    // The code is decimal with two digits per tetrad: 1208 is stored as 12 and 8. The END code is
    // stored too, since the loop tests end only before the next pass.
    image.put(a++, code / 100, code % 100);
    // Steps over the number and one separator character after it.
    m.tape.dwC += number.length + 1;
  }
  image.n = a;
  m.tape.dwC = 0;
  return true;
}
