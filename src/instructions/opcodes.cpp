// The machine's opcode table: the forms with the handlers of the same rows.
#include "instructions/opcodes.h"

#include <array>
#include <cstring>
#include <iterator>

#include "instructions/opcode_rows.h"

namespace {

using namespace opcode_rows;

// The rows' handlers alone (their texts and flags are the forms').
struct HandlerRow {
  OpGroup group;
  uint8_t first, last;
  Handler handler;
};

// Evaluated at compile time; the casts keep only the low 8 bits, so a row's bounds must lie within
// 0 to 255.
constexpr auto kHandlerRows = [] {
  std::array<HandlerRow, std::size(kOpRows)> rows{};
  for (size_t i = 0; i < rows.size(); ++i) {
    const OpRow& r = kOpRows[i];
    rows[i] = {r.group, static_cast<uint8_t>(r.first), static_cast<uint8_t>(r.last), r.handler};
  }
  return rows;
}();

// Leaves handler at nullptr for build() to fill. The text pointer is shared, not copied, so the
// form's string must outlive the entry.
OpEntry entryOf(const OpForm& f) {
  OpEntry e;
  e.text = f.text;
  e.flags = f.flags;
  std::memcpy(e.mnemonic, f.mnemonic, sizeof e.mnemonic);
  return e;
}

OpTables build() {
  const OpForms& forms = opForms();
  OpTables t;
  for (int c = 0; c < 256; ++c) t.main[c] = entryOf(forms.main[c]);
  for (int c = 0; c < 256; ++c) t.group12[c] = entryOf(forms.group12[c]);
  for (int c = 0; c < 16; ++c) t.group13[c] = entryOf(forms.group13[c]);
  // Both bounds are inclusive, and the int counter lets a row ending at 255 finish, where a
  // uint8_t would wrap to 0. Where rows overlap, the later one wins.
  for (const HandlerRow& row : kHandlerRows)
    for (int c = row.first; c <= row.last; ++c) groupTable(t, row.group)[c].handler = row.handler;
  return t;
}

}  // namespace

const OpTables& opTables() {
  // Built once, on the first call.
  static const OpTables tables = build();
  return tables;
}

const OpEntry& opEntry(int B1, int A1, int B2, int A2) { return entryIn(opTables(), B1, A1, B2, A2); }
