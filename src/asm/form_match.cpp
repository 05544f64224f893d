// Matching a statement's operands against the forms of its mnemonic and
// turning the operands into tetrads.
#include "asm/form_match.h"

#include <cctype>

#include "asm/expression.h"
#include "core/text.h"
#include "disasm/listing_line.h"

namespace {

char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

class Matcher {
 public:
  Matcher(const std::string& s, int column) : s_(s), column_(column) {}

  bool match(const OperandForm& form, std::vector<Token>& tokens) {
    tokens.assign(form.slots.size(), Token{});
    literalChars_ = 0;
    for (size_t p = 0; p < form.pieces.size(); ++p) {
      const FormPiece& piece = form.pieces[p];
      if (piece.slot >= 0) {
        if (!slot(form.slots[piece.slot], stopAfter(form, p), tokens[piece.slot])) return false;
        continue;
      }
      for (char c : piece.literal) {
        if (c == ' ' && atEnd() && optionalTargetFollows(form, p)) return true;
        if (!literal(c)) return false;
      }
    }
    skipBlanks();
    return atEnd();
  }

  // How many characters of the statement the form's literal text covered.
  int literalChars() const { return literalChars_; }

 private:
  const std::string& s_;
  const int column_;
  size_t i_ = 0;
  char prev_ = 0;
  int literalChars_ = 0;

  bool atEnd() {
    size_t k = i_;
    while (k < s_.size() && isBlank(s_[k])) ++k;
    return k == s_.size();
  }
  void skipBlanks() {
    while (i_ < s_.size() && isBlank(s_[i_])) ++i_;
  }
  // A fixed target ("BGE Y,X 00103") may be left out: the address decides it.
  static bool optionalTargetFollows(const OperandForm& form, size_t p) {
    if (p + 2 != form.pieces.size() || form.pieces[p].literal.back() != ' ') return false;
    const FormPiece& last = form.pieces[p + 1];
    return last.slot >= 0 && listingFieldKind(form.slots[last.slot].field) == FieldKind::FixedTarget;
  }
  bool literal(char c) {
    if (c == ' ') {
      if (i_ >= s_.size() || !isBlank(s_[i_])) return false;
      skipBlanks();
      prev_ = c;
      return true;
    }
    if (c == ',' || prev_ == ',') skipBlanks();
    if (i_ >= s_.size() || up(s_[i_]) != up(c)) return false;
    ++i_;
    ++literalChars_;
    prev_ = c;
    return true;
  }
  // The character that ends the operand of slot piece p: the first of the
  // literal text after it (a blank for any blank); 0 for the last slot.
  static char stopAfter(const OperandForm& form, size_t p) {
    return p + 1 < form.pieces.size() && !form.pieces[p + 1].literal.empty() ? form.pieces[p + 1].literal[0] : 0;
  }
  // An operand: the letter C or S, or an expression up to the stop character.
  bool slot(const FormSlot& slot, char stop, Token& token) {
    if (prev_ == ',') skipBlanks();
    const size_t from = i_;
    if (listingFieldKind(slot.field) == FieldKind::Letter) {
      if (i_ < s_.size() && (up(s_[i_]) == 'C' || up(s_[i_]) == 'S')) ++i_;
    } else {
      i_ = operandEnd(s_, i_, stop);
    }
    token = trimToken({s_.substr(from, i_ - from), columnAt(s_, from, column_)});
    if (token.text.empty()) return false;
    prev_ = 0;
    return true;
  }
};

std::string rangeText(int lo, int hi) { return format("operand out of range %d..%d", lo, hi); }

// Range checks of the operands that are not targets.
bool checkRanges(const OperandForm& form, const std::vector<SlotValue>& values, Encoded& out) {
  for (size_t k = 0; k < form.slots.size(); ++k) {
    const FormSlot& s = form.slots[k];
    const SlotValue& v = values[k];
    const FieldKind kind = listingFieldKind(s.field);
    if (!v.given || kind == FieldKind::FixedTarget || kind == FieldKind::Target) continue;
    std::string message;
    if (!s.lowField) {
      if (v.value < s.min || v.value > s.max) message = rangeText(s.min, s.max);
    } else if (v.low >= 0) {
      if (v.value < s.min || v.value > s.max) message = rangeText(s.min, s.max);
      else if (v.low < s.lowMin || v.low > s.lowMax) message = rangeText(s.lowMin, s.lowMax);
    } else {
      const int lo = 16 * s.min + s.lowMin, hi = 16 * s.max + s.lowMax;
      if (v.value < lo || v.value > hi) message = rangeText(lo, hi);
    }
    if (!message.empty()) {
      out.error = {0, v.column, message};
      out.relevance = 3;
      return false;
    }
  }
  return true;
}

bool codeFits(const OperandForm& form, size_t k, const std::vector<SlotValue>& values, int address) {
  const size_t n = form.slots.size();
  for (size_t j = 0; j < n; ++j) {
    const FormSlot& s = form.slots[j];
    const SlotValue& v = values[j];
    if (!v.given) continue;
    if (s.target) {
      const Tetrads t = tetradsOf(form.codes[k]);
      if (listingFieldValue(s.field, address, t.B1, t.A1, t.B2, t.A2) != v.value) return false;
      continue;
    }
    const int wanted = s.lowField && v.low >= 0 ? 16 * v.value + v.low : v.value;
    if (form.shown[k * n + j] != wanted) return false;
  }
  return true;
}

// Why no code fits: a branch target out of reach, or operands no code prints.
void explainMiss(const OperandForm& form, const std::vector<SlotValue>& values, int address,
                 const std::string& word, Encoded& out) {
  for (size_t k = 0; k < form.slots.size(); ++k) {
    const char f = form.slots[k].field;
    const SlotValue& v = values[k];
    const FieldKind kind = listingFieldKind(f);
    if (kind != FieldKind::FixedTarget && kind != FieldKind::Target) continue;
    out.relevance = 1;
    if (kind == FieldKind::FixedTarget) {
      out.error = {0, v.column, format("branch target %05d does not fit %s: it always leads to %05d", v.value,
                                       word.c_str(), listingTarget(f, address, 0, 0))};
      return;
    }
    const char* reach = f == 's' ? "2 to 16 ahead" : f == 'r' ? "at most 255 back" : "at most 255 ahead";
    const bool back = v.value <= address;
    if ((f == 'r' && back) || (f == 'f' && !back) || f == 's') out.relevance = 2;
    out.error = {0, v.column, format("branch target %05d out of reach of %s (%s)", v.value, word.c_str(), reach)};
    return;
  }
  out.relevance = 0;
  out.error = {0, values.empty() ? 0 : values.front().column,
               format("no code of %s has these operands", word.c_str())};
}

}  // namespace

std::vector<FormMatch> matchForms(const Token& statement) {
  std::vector<FormMatch> found;
  const std::string& s = statement.text;
  size_t wordEnd = 0;
  while (wordEnd < s.size() && !isBlank(s[wordEnd])) ++wordEnd;
  const std::string word = upper(s.substr(0, wordEnd));
  // A word glued to its operand ("DIG5") is not a spelling of any form.
  // Where a text fits forms that spell more or less of it literally, the one
  // that spells most wins: "MOV X,RR" is the one-byte code 12 6, not MOV X,R
  // (4 13 11) with an operand named RR. The forms kept have one length, so
  // that the address counter can move on before the operands are read.
  int best = -1;
  for (int f : formIndexesOfWord(word)) {
    Matcher m(statement.text, statement.column);
    FormMatch fm;
    fm.form = f;
    if (!m.match(operandForms()[f], fm.tokens) || m.literalChars() < best) continue;
    if (m.literalChars() > best) found.clear();
    best = m.literalChars();
    found.push_back(fm);
  }
  const int length = found.empty() ? 0 : operandForms()[found.front().form].length;
  std::erase_if(found, [length](const FormMatch& m) { return operandForms()[m.form].length != length; });
  return found;
}

Encoded encodeForm(const OperandForm& form, const std::vector<SlotValue>& values, int address,
                   const std::string& word) {
  Encoded out;
  if (!checkRanges(form, values, out)) return out;
  for (size_t k = 0; k < form.codes.size(); ++k) {
    if (!codeFits(form, k, values, address)) continue;
    const uint16_t code = form.codes[k];
    // The first fit is the lowest code; a later one wins only by a decimal low tetrad.
    if (!out.ok || ((out.code & 15) > 9 && (code & 15) <= 9)) out.code = code;
    out.ok = true;
    if ((out.code & 15) <= 9) break;  // the codes come lowest first
  }
  if (!out.ok) explainMiss(form, values, address, word, out);
  return out;
}
