// Conditions of breakpoints and watches, evaluated with the assembler's
// expressions over the registers, the cells and the labels.
#include "monitor/condition.h"

#include <cmath>

#include "asm/expression.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"
#include "core/register_file.h"
#include "core/system_area.h"
#include "disasm/label_table.h"

namespace {

// The value of a register name; false when it names none.
bool registerValue(Machine& m, const std::string& name, long& v) {
  const std::string n = upper(name);
  if (n == "PC") return v = m.PC & 32767, true;
  if (n == "SP") return v = readAddressWord(m, kCellSP) & 32767, true;
  if (n == "BP") return v = readAddressWord(m, kCellBP) & 32767, true;
  if (n == "BD") return v = readAddressWord(m, kCellBD) & 32767, true;
  if (n == "X" || n == "Y") {
    // Read without touching the machine's own copy of the value.
    int t[16];
    if (n == "X") getX(m, t);
    if (n == "Y") getY(m, t);
    int bad = 0;
    const int lamp = m.overflowLamp;
    const double d = readTetrads(m, t, &bad);
    m.overflowLamp = lamp;
    const double limit = static_cast<double>(kMaxExpressionValue);
    v = static_cast<long>(std::trunc(std::fmax(-limit, std::fmin(limit, d))));
    return true;
  }
  if (n.size() < 2 || n.size() > 3 || (n[0] != 'R' && n[0] != 'S' && n[0] != 'T')) return false;
  if (n.find_first_not_of("0123456789", 1) != std::string::npos) return false;
  const int k = std::stoi(n.substr(1));
  if (k > 15) return false;
  if (n[0] == 'R') v = R(m, k);
  if (n[0] == 'S') v = readByte(m, sCell(k));
  if (n[0] == 'T') v = 256 * readByte(m, kCellTHigh + k) + readByte(m, kCellTLow + k);
  return true;
}

// Evaluates an expression; [EXPR] parts are read as cells first, innermost first.
bool evaluateText(std::string text, Machine& m, const LabelTable& labels, long& value, std::string& why) {
  ExprContext context;
  context.address = m.PC & 32767;
  context.lookup = [&](const std::string& name, long& v, std::string& no) {
    if (const auto a = labels.address(name)) return v = *a, true;
    if (registerValue(m, name, v)) return true;
    no = "no register or label " + name;
    return false;
  };
  for (int cells = 0;; ++cells) {
    const size_t close = text.find(']');
    const size_t open = close == std::string::npos ? std::string::npos : text.rfind('[', close);
    if (close == std::string::npos && text.find('[') == std::string::npos) break;
    if (open == std::string::npos || cells == 64) return why = "unbalanced [ ] in " + text, false;
    long cell = 0;
    AsmError e;
    if (!evaluate(Token{text.substr(open + 1, close - open - 1), 1}, context, cell, e))
      return why = e.message, false;
    if (cell < 0 || cell > 32767) return why = "the cell [" + std::to_string(cell) + "] is outside memory", false;
    text = text.substr(0, open) + std::to_string(readByte(m, static_cast<int>(cell))) + text.substr(close + 1);
  }
  AsmError e;
  if (!evaluate(Token{text, 1}, context, value, e)) return why = e.message, false;
  return true;
}

// The relation between the two sides: where it stands and how long it is;
// a < or > right after an operator is the expression's byte prefix.
bool findRelation(const std::string& s, size_t& at, size_t& length, Condition::Relation& r) {
  int depth = 0;
  bool quoted = false;
  char last = 0;  // the last character outside blanks
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    if (c == '(' || c == '[') ++depth;
    if (c == ')' || c == ']') --depth;
    const bool afterOperand = last != 0 && (std::isalnum(static_cast<unsigned char>(last)) || last == ')' ||
                                            last == ']' || last == '\'' || last == '$' || last == '_');
    if (depth == 0 && afterOperand && (c == '=' || c == '<' || c == '>' || c == '!')) {
      const std::string two = s.substr(i, 2);
      at = i;
      length = 2;
      if (two == "==") r = Condition::Equal;
      else if (two == "<>" || two == "!=") r = Condition::NotEqual;
      else if (two == "<=") r = Condition::LessOrEqual;
      else if (two == ">=") r = Condition::GreaterOrEqual;
      else if (c == '=') r = Condition::Equal, length = 1;
      else if (c == '<') r = Condition::Less, length = 1;
      else if (c == '>') r = Condition::Greater, length = 1;
      else return false;
      return true;
    }
    if (c != ' ' && c != '\t') last = c;
  }
  return false;
}

bool compare(long a, long b, Condition::Relation r) {
  switch (r) {
    case Condition::NotZero: return a != 0;
    case Condition::Equal: return a == b;
    case Condition::NotEqual: return a != b;
    case Condition::Less: return a < b;
    case Condition::LessOrEqual: return a <= b;
    case Condition::Greater: return a > b;
    case Condition::GreaterOrEqual: return a >= b;
  }
  return true;
}

bool evaluateCondition(const Condition& c, Machine& m, const LabelTable& labels, bool& holds, std::string& why) {
  long a = 0, b = 0;
  if (!evaluateText(c.left, m, labels, a, why)) return false;
  if (c.relation != Condition::NotZero && !evaluateText(c.right, m, labels, b, why)) return false;
  holds = compare(a, b, c.relation);
  return true;
}

}  // namespace

bool readCondition(const std::string& text, Machine& m, const LabelTable& labels, Condition& c, std::string& why) {
  if (text.empty() || text.size() > 200) return why = "a condition of 1..200 characters is expected", false;
  Condition read;
  read.text = text;
  size_t at = 0, length = 0;
  if (findRelation(text, at, length, read.relation)) {
    read.left = text.substr(0, at);
    read.right = text.substr(at + length);
  } else {
    read.left = text;
  }
  bool holds = false;
  if (!evaluateCondition(read, m, labels, holds, why)) return why = "in the condition: " + why, false;
  c = read;
  return true;
}

bool conditionHolds(const Condition& c, Machine& m, const LabelTable& labels) {
  bool holds = true;
  std::string why;
  return !evaluateCondition(c, m, labels, holds, why) || holds;
}
