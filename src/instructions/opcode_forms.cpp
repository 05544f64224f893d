// The forms, from the opcode rows without their handlers: the rows are read
// while compiling only, so what links the forms alone carries no handler.
#include "instructions/opcode_forms.h"

#include <array>
#include <iterator>

#include "instructions/opcode_rows.h"

namespace {

using namespace opcode_rows;

struct FormRow {
  OpGroup group;
  uint8_t first, last;
  const char* text;
  uint8_t flags;
};

constexpr auto kFormRows = [] {
  std::array<FormRow, std::size(kOpRows)> rows{};
  for (size_t i = 0; i < rows.size(); ++i) {
    const OpRow& r = kOpRows[i];
    rows[i] = {r.group, static_cast<uint8_t>(r.first), static_cast<uint8_t>(r.last), r.text, r.flags};
  }
  return rows;
}();

// The mnemonic is the listing text without its fields and trailing blanks; a
// blank before a field ends it ("BBIC %d,@R%a %4" is BBIC).
void deriveMnemonic(OpForm& f) {
  int n = 0;
  const int last = static_cast<int>(sizeof f.mnemonic) - 1;
  for (const char* p = f.text; *p && n < last; ++p) {
    if (p[0] == ' ' && p[1] == '%') break;
    if (*p != '%') {
      f.mnemonic[n++] = *p;
    } else if (p[1]) {
      if (p[1] == 'c') f.mnemonic[n++] = 'C';
      ++p;
    }
  }
  while (n > 0 && f.mnemonic[n - 1] == ' ') --n;
  f.mnemonic[n] = 0;
}

OpForms build() {
  OpForms t;
  for (const FormRow& row : kFormRows)
    for (int c = row.first; c <= row.last; ++c) {
      OpForm& f = groupTable(t, row.group)[c];
      f.text = row.text;
      f.flags = row.flags;
    }
  for (auto& f : t.main) deriveMnemonic(f);
  for (auto& f : t.group12) deriveMnemonic(f);
  for (auto& f : t.group13) deriveMnemonic(f);
  return t;
}

}  // namespace

const OpForms& opForms() {
  static const OpForms forms = build();
  return forms;
}

const OpForm& opForm(int B1, int A1, int B2, int A2) { return entryIn(opForms(), B1, A1, B2, A2); }
