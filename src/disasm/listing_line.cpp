// One line of a listing: address, the bytes as characters and codes, and the
// instruction's listing text with its fields filled in.
#include "disasm/listing_line.h"

#include "core/text.h"
#include "devices/printer.h"
#include "disasm/listing_image.h"
#include "instructions/opcode_forms.h"

// Builds the text of one listing line from an instruction's tetrads and its address. listingLine
// fetches the tetrads from the image and passes them to instructionLine, which prints address,
// characters and codes and appends mnemonicText. That function walks the opcode's text and
// replaces each % field, taking the value from listingFieldValue and the print width from
// listingFieldKind. Nothing is kept between calls.
int listingTarget(char rule, int address, int B2, int A2) {
  int offset = 16 * B2 + A2;
  switch (rule) {
    case '3':
      return address + 3;
    case '4':
      return address + 4;
    case 's':  // the skip instructions: B2 bytes ahead, or past the next instruction when 0
      return B2 == 0 ? address + 2 : address + 1 + B2;
    case 'r': {
      // The offset is at most 255 for masked tetrads, so one wrap is enough: address 10 with
      // offset 20 gives -9, which becomes 32759.
      int t = address + 1 - offset;
      return t < 0 ? t + 32768 : t;
    }
    default: {  // 'f'
      // Counts from the second byte and wraps past the top of memory: address 32760 with offset 10
      // gives 32771, which becomes 3.
      int t = address + 1 + offset;
      while (t > 32767) t -= 32768;
      return t;
    }
  }
}

int listingFieldValue(char field, int address, int B1, int A1, int B2, int A2) {
  switch (field) {
    case 'B': return B1;
    case 'A': case 'D': return A1;
    case 'b': return B2;
    case 'a': return A2;
    case 'n': return 10 * B2 + A2;
    // Together with 'c' this splits one tetrad into a letter and a digit: B2 = 11 prints as S and
    // 3, B2 = 3 as C and 3.
    case 'd': return B2 % 8;
    case 'c': return B2 < 8 ? 'C' : 'S';
    default: return listingTarget(field, address, B2, A2);
  }
}

FieldKind listingFieldKind(char field) {
  switch (field) {
    case 'B': case 'A': case 'b': case 'a': return FieldKind::Tetrad;
    case 'D': case 'd': return FieldKind::Digit;
    case 'n': return FieldKind::Number;
    case 'c': return FieldKind::Letter;
    case '3': case '4': return FieldKind::FixedTarget;
    default: return FieldKind::Target;
  }
}

char listingChar(int v) {
  if (v >= 32 && v <= 95) return static_cast<char>(v);
  if (v >= 96 && v <= 126) return static_cast<char>(cyrillicCapital(v));
  return '.';
}

std::string mnemonicText(int address, int B1, int A1, int B2, int A2) {
  B1 &= 15, A1 &= 15, B2 &= 15, A2 &= 15;
  std::string out;
  for (const char* p = opForm(B1, A1, B2, A2).text; *p; ++p) {
    // A lone % at the end of the text is copied as it stands; without the p[1] test the next step
    // would move onto the terminator and the loop would run past it.
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    const char field = *++p;
    const int v = listingFieldValue(field, address, B1, A1, B2, A2);
    switch (listingFieldKind(field)) {
      case FieldKind::Tetrad: out += format("%02d", v); break;
      case FieldKind::Digit: case FieldKind::Number: out += format("%d", v); break;
      case FieldKind::Letter: out += static_cast<char>(v); break;
      default: out += format("%05d", v); break;
    }
  }
  return out;
}

std::string instructionLine(int address, int B1, int A1, int B2, int A2) {
  std::string line = format("%05d  ", address);
  line += listingChar(16 * B1 + A1);
  if (isTwoByte(B1)) {
    line += listingChar(16 * B2 + A2);
    line += format(" %02d%02d %02d%02d  ", B1, A1, B2, A2);
    line += mnemonicText(address, B1, A1, B2, A2);
  } else {
    // The dot takes the place of the second character and the blanks that of the second code, so
    // both branches add 13 characters here and the mnemonics line up.
    line += format(". %02d%02d       ", B1, A1);
    line += mnemonicText(address, B1, A1, 0, 0);
  }
  return line;
}

std::string dataLine(int a, int v) {
  std::string line = format("%05d  ", a);
  line += listingChar(v);
  return line + format(". %02d%02d", v >> 4, v & 15);
}

std::string listingLine(const ListingImage& image, int a, int& length) {
  int B1 = image.high(a), A1 = image.low(a);
  length = isTwoByte(B1) ? 2 : 1;
  // Past the end of the image the second byte reads as 0 0, yet length stays 2, so a + length may
  // lie one beyond the bytes held.
  return length == 2 ? instructionLine(a, B1, A1, image.high(a + 1), image.low(a + 1))
                     : instructionLine(a, B1, A1, 0, 0);
}
