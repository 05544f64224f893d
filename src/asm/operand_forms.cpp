// The operand forms, read off the opcode table's listing texts once, so that
// the assembler and the disassembler share one description of every code.
#include "asm/operand_forms.h"

#include <map>

#include "asm/source_line.h"
#include "disasm/listing_line.h"
#include "instructions/opcode_forms.h"

namespace {

// Blanks collapsed to one, none at either end: the source may space its
// operands freely, and "E    " is written "E".
std::string collapseBlanks(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    // A blank is dropped at the start or after another blank, so "  ADD   X " becomes "ADD X "
    // here and the loop below has at most one blank left to cut.
    if (*p == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += *p;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

bool isTetradField(char f) { return listingFieldKind(f) == FieldKind::Tetrad; }

// Both address kinds count: the target a source has to write and the fixed one, which slotSyntax
// shows in brackets.
bool isTargetField(char f) {
  const FieldKind kind = listingFieldKind(f);
  return kind == FieldKind::Target || kind == FieldKind::FixedTarget;
}

// Cuts the text into runs of literal characters and slots, in reading order. "R%b%a" gives the
// literal "R" and one slot with field b and lowField a; "%b,%a" gives two slots with a comma
// between them.
void parsePieces(OperandForm& form) {
  const std::string& t = form.text;
  for (size_t i = 0; i < t.size(); ++i) {
    // A '%' that ends the text has no field letter and stays literal. A new literal piece starts
    // only at the beginning or after a slot; otherwise the character joins the current run.
    if (t[i] != '%' || i + 1 >= t.size()) {
      if (form.pieces.empty() || form.pieces.back().slot >= 0) form.pieces.push_back({});
      form.pieces.back().literal += t[i];
      continue;
    }
    const char f = t[++i];
    FormPiece* last = form.pieces.empty() ? nullptr : &form.pieces.back();
    // Two tetrads pair up only when nothing stands between them, that is, when the last piece is
    // itself a slot. A slot that already has its lowField takes no more, so a third adjacent
    // tetrad opens a new slot.
    if (last && last->slot >= 0) {
      FormSlot& s = form.slots[last->slot];
      if (s.lowField == 0 && isTetradField(s.field) && isTetradField(f)) {
        s.lowField = f;  // %b%a: one token of four digits
        continue;
      }
    }
    form.slots.push_back({f});
    form.slots.back().target = isTargetField(f);
    form.pieces.push_back({"", static_cast<int>(form.slots.size()) - 1});
  }
}

// Needs the slots from parsePieces and the complete code list. Codes are the outer loop and slots
// the inner one, which gives `shown` its layout of one row per code.
void measureSlots(OperandForm& form) {
  bool first = true;
  for (uint16_t code : form.codes) {
    const Tetrads t = tetradsOf(code);
    for (FormSlot& s : form.slots) {
      const int v = listingFieldValue(s.field, 0, t.B1, t.A1, t.B2, t.A2);
      const int low = s.lowField ? listingFieldValue(s.lowField, 0, t.B1, t.A1, t.B2, t.A2) : 0;
      // A pair showing the tetrads 3 and 7 is stored as 16 * 3 + 7 = 55. Targets still push a 0,
      // since a skipped entry would shift every later index.
      form.shown.push_back(s.target ? 0 : s.lowField ? 16 * v + low : v);
      // The first code sets both bounds; starting from the fields' default 0 would keep min at 0
      // for a slot that only takes higher values.
      if (first) {
        s.min = s.max = v;
        s.lowMin = s.lowMax = low;
        continue;
      }
      s.min = std::min(s.min, v), s.max = std::max(s.max, v);
      s.lowMin = std::min(s.lowMin, low), s.lowMax = std::max(s.lowMax, low);
    }
    first = false;
  }
}

// The first word with a letter field written out: "BBI%c" gives BBIC and BBIS.
std::vector<std::string> wordsOf(const std::string& text) {
  // Without a blank, find returns npos and substr takes the whole text.
  std::string w = text.substr(0, text.find(' '));
  const size_t c = w.find("%c");
  if (c != std::string::npos) {
    std::string rest = w.substr(c + 2);
    return {w.substr(0, c) + 'C' + rest, w.substr(0, c) + 'S' + rest};
  }
  // Any other field ends the word, so "R%b" is filed under "R"; a word without a field is kept
  // whole.
  return {w.substr(0, w.find('%'))};
}

// Codes are visited in ascending order, so forms come out ordered by their lowest code and each
// form's own codes ascend as well.
std::vector<OperandForm> buildForms() {
  std::vector<OperandForm> forms;
  std::map<std::string, size_t> byText;
  auto add = [&](uint16_t code, int length) {
    const Tetrads t = tetradsOf(code);
    std::string text = collapseBlanks(opForm(t.B1, t.A1, t.B2, t.A2).text);
    // A code whose listing text is blank joins no form.
    if (text.empty()) return;
    // The length is part of the key, so equal texts of one and two bytes stay separate forms. The
    // stored value is the index the new form is about to get; for a known key the old index is
    // kept.
    auto [it, isNew] = byText.try_emplace(text + char('0' + length), forms.size());
    if (isNew) {
      forms.push_back({});
      forms.back().text = text;
      forms.back().length = length;
    }
    forms[it->second].codes.push_back(code);
  };
  for (int first = 0; first < 256; ++first) {
    // The first byte's high tetrad alone decides the length. A one-byte instruction is entered
    // once with a second byte of 0: 0x12 becomes code 0x1200.
    if (!isTwoByte(first >> 4)) {
      add(static_cast<uint16_t>(first << 8), 1);
      continue;
    }
    for (int second = 0; second < 256; ++second) add(static_cast<uint16_t>(first << 8 | second), 2);
  }
  // Runs after all codes are collected, because measureSlots takes its ranges over the whole list.
  for (OperandForm& f : forms) {
    f.words = wordsOf(f.text);
    for (std::string& w : f.words) w = upper(w);
    f.word = f.words.front();
    parsePieces(f);
    measureSlots(f);
  }
  return forms;
}

std::string slotSyntax(const FormSlot& s) {
  // The case of the pair's first field picks the spelling for both tetrads.
  if (s.lowField) return s.field == 'B' ? "BBAA" : "bbaa";
  switch (listingFieldKind(s.field)) {
    case FieldKind::Tetrad: return s.field == 'A' ? "AA" : s.field == 'B' ? "BB" : std::string(2, s.field);
    case FieldKind::Digit: return "d";
    case FieldKind::Number: return "n";
    case FieldKind::Letter: return "{C|S}";
    case FieldKind::FixedTarget: return "[ttttt]";
    default: return "ttttt";
  }
}

}  // namespace

const std::vector<OperandForm>& operandForms() {
  // Built on the first call and never changed afterwards, so references and pointers into it stay
  // good for the rest of the run.
  static const std::vector<OperandForm> forms = buildForms();
  return forms;
}

std::string formSyntax(const OperandForm& form) {
  std::string out;
  for (const FormPiece& p : form.pieces) out += p.slot >= 0 ? slotSyntax(form.slots[p.slot]) : p.literal;
  return out;
}

// A form is entered under each of its spellings, so BBIC and BBIS lead to the same index. The
// lookup is exact, hence the upper-case argument.
const std::vector<int>& formIndexesOfWord(const std::string& upperWord) {
  static const std::map<std::string, std::vector<int>> index = [] {
    std::map<std::string, std::vector<int>> byWord;
    const std::vector<OperandForm>& forms = operandForms();
    for (size_t f = 0; f < forms.size(); ++f)
      for (const std::string& w : forms[f].words) byWord[w].push_back(static_cast<int>(f));
    return byWord;
  }();
  // Static because a reference to it is returned for an unknown word.
  static const std::vector<int> none;
  auto it = index.find(upperWord);
  return it == index.end() ? none : it->second;
}

std::vector<const OperandForm*> formsOfWord(const std::string& upperWord) {
  std::vector<const OperandForm*> found;
  for (int f : formIndexesOfWord(upperWord)) found.push_back(&operandForms()[f]);
  return found;
}
