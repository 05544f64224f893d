// Reading and evaluating operand expressions by recursive descent.
#include "asm/expression.h"

#include "asm/koi7_text.h"
#include "core/number_text.h"

namespace {

// The dot lets a scoped local label such as main.loop, or .loop, be read as one name.
bool isNameLetter(char c) { return isNameChar(c) || c == '.'; }

// Each level calls the next tighter-binding one: expression, sum, term, unary, primary, which
// re-enters expression for parentheses. They share the cursor i_, left just past what was read; a
// false result means error_ is already filled in. The token's text is held by reference, so it
// must outlive the parser.
class Parser {
 public:
  Parser(const Token& t, const ExprContext& context, AsmError& error)
      : s_(t.text), column_(t.column), context_(context), error_(error) {}

  bool run(long& value) {
    skipBlanks();
    if (i_ == s_.size()) return fail(i_, "an operand is expected here");
    if (!expression(value)) return false;
    skipBlanks();
    // Text left over is an error: "1 2" reads 1 and stops at the 2.
    if (i_ != s_.size()) return fail(i_, "unexpected " + std::string(1, s_[i_]) + " in the expression");
    return true;
  }

 private:
  const std::string& s_;
  const int column_;
  const ExprContext& context_;
  AsmError& error_;
  size_t i_ = 0;
  int depth_ = 0;
  static constexpr int kMaxParentheses = 32;

  // Returns false so that callers can pass it straight on; the line stays 0, for the caller to
  // fill in.
  bool fail(size_t at, const std::string& message) {
    error_ = {0, columnAt(s_, at, column_), message};
    return false;
  }
  void skipBlanks() {
    while (i_ < s_.size() && isBlank(s_[i_])) ++i_;
  }
  bool peek(char c) {
    skipBlanks();
    return i_ < s_.size() && s_[i_] == c;
  }
  // Bounds the result of each + - * / before it becomes the next left operand; an error points at
  // the operator.
  bool checked(size_t at, long v, long& out) {
    if (v > kMaxExpressionValue || v < -kMaxExpressionValue) return fail(at, "value out of range");
    out = v;
    return true;
  }

  // A leading < or > takes the low or the high byte of the whole sum after it.
  bool expression(long& value) {
    // Tested only where an expression starts, so "1+<2" is refused while "1+(<2)" is read.
    // ">255+1" adds first: 256 gives the high byte 1.
    if (peek('<') || peek('>')) {
      const bool high = s_[i_++] == '>';
      if (!sum(value)) return false;
      value = high ? (value >> 8) & 255 : value & 255;
      return true;
    }
    return sum(value);
  }
  bool sum(long& value) {
    if (!term(value)) return false;
    // Looping makes equal operators group from the left: 10-3-2 is 7-2, which is 5.
    while (peek('+') || peek('-')) {
      const size_t at = i_;
      const char op = s_[i_++];
      long rhs = 0;
      if (!term(rhs) || !checked(at, op == '+' ? value + rhs : value - rhs, value)) return false;
    }
    return true;
  }
  bool term(long& value) {
    if (!unary(value)) return false;
    while (peek('*') || peek('/')) {
      const size_t at = i_;
      const char op = s_[i_++];
      long rhs = 0;
      if (!unary(rhs)) return false;
      // Must come before the division, which is computed as an argument of checked().
      if (op == '/' && rhs == 0) return fail(at, "division by zero");
      if (!checked(at, op == '*' ? value * rhs : value / rhs, value)) return false;
    }
    return true;
  }
  bool unary(long& value) {
    // Each minus flips the sign, so "--5" is 5. The sign binds tighter than / and division
    // truncates towards zero: "-7/2" is -3.
    bool minus = false;
    while (peek('-') || peek('+')) minus ^= s_[i_++] == '-';
    if (!primary(value)) return false;
    if (minus) value = -value;
    return true;
  }
  bool primary(long& value) {
    skipBlanks();
    if (i_ == s_.size()) return fail(i_, "an operand is expected here");
    const size_t from = i_;
    const char c = s_[i_];
    if (c == '(') {
      // Nesting costs stack (and constants nest in each other): it is bounded.
      if (++depth_ > kMaxParentheses) return fail(from, "parentheses nested too deeply");
      ++i_;
      const bool ok = expression(value);
      // Given back even on failure, so the depth counts nested pairs only; "(1)+(2)" never exceeds
      // 1.
      --depth_;
      if (!ok) return false;
      if (!peek(')')) return fail(i_, "a ) is expected here");
      ++i_;
      return true;
    }
    if (c == '\'') return character(value);
    if (c == '$') {
      ++i_;
      while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
      // Nothing name-like directly after the $ means the current address, as in "$+2"; "$41" is
      // the number 65.
      if (i_ == from + 1) {
        value = context_.address;
        return true;
      }
      if (!readNumber(s_.substr(from, i_ - from), value)) return fail(from, "not a number: " + s_.substr(from, i_ - from));
      return true;
    }
    if (c >= '0' && c <= '9') {
      while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
      // The whole run is taken, so the suffix of "41h" stays with its digits.
      const std::string text = s_.substr(from, i_ - from);
      if (!readNumber(text, value)) return fail(from, "not a number: " + text);
      return true;
    }
    if (isNameLetter(c)) {
      while (i_ < s_.size() && isNameLetter(s_[i_])) ++i_;
      const std::string name = s_.substr(from, i_ - from);
      std::string why;
      if (!context_.lookup || !context_.lookup(name, value, why)) return fail(from, why.empty() ? "undefined label " + name : why);
      return true;
    }
    return fail(from, "unexpected " + std::string(1, c) + " in the expression");
  }
  // 'A', 'Ж', '\'' and '\\': the KOI-7 code of the character.
  bool character(long& value) {
    const size_t from = i_++;
    // The backslash is skipped only before a quote or another backslash; elsewhere it stands for
    // itself.
    if (i_ < s_.size() && s_[i_] == '\\' && i_ + 1 < s_.size() && (s_[i_ + 1] == '\'' || s_[i_ + 1] == '\\')) ++i_;
    const size_t n = i_ < s_.size() ? utf8Length(s_, i_) : 0;
    // n counts bytes: 'Ж' takes two in UTF-8, so its closing quote is looked for at i_ + 2.
    if (n == 0 || i_ + n >= s_.size() || s_[i_ + n] != '\'') return fail(from, "a character constant is written 'A'");
    const int code = koi7Code(s_.substr(i_, n));
    if (code < 0) return fail(i_, "character " + s_.substr(i_, n) + " has no KOI-7 code");
    value = code;
    i_ += n + 1;
    return true;
  }
};

}  // namespace

bool evaluate(const Token& t, const ExprContext& context, long& value, AsmError& error) {
  Parser p(t, context, error);
  return p.run(value);
}

bool readNumber(const std::string& text, long& value) {
  int64_t v = 0;
  if (!readNumberText(text, kMaxExpressionValue, v)) return false;
  value = static_cast<long>(v);
  return true;
}

// With ',' as the stop, "(a,b),c" ends at index 5, the comma outside the parentheses.
size_t operandEnd(const std::string& s, size_t from, char stop) {
  int depth = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'') {
      // A character constant may hold the stop character: 'a', ',' or '\''.
      size_t k = i + 1;
      if (k < s.size() && s[k] == '\\') ++k;
      // At least one byte is stepped over, even where no valid character is found.
      const size_t n = k < s.size() ? std::max<size_t>(1, utf8Length(s, k)) : 1;
      if (k + n < s.size() && s[k + n] == '\'') {
        // Lands on the closing quote, which the loop's increment then passes. A quote that opens
        // no constant is treated as an ordinary character.
        i = k + n;
        continue;
      }
    }
    // Tested before the depth changes, so a parenthesis can itself be the stop.
    if (depth == 0 && (c == stop || (stop == ' ' && isBlank(c)))) return i;
    if (c == '(') ++depth;
    // An unmatched ) leaves the depth at 0, so later stops are still found.
    if (c == ')' && depth > 0) --depth;
  }
  return s.size();
}

bool isSymbolName(const std::string& text) {
  // A lone "." is refused, since a name must follow the dot.
  const size_t from = !text.empty() && text[0] == '.' ? 1 : 0;
  if (text.size() <= from || !isNameStart(text[from])) return false;
  for (size_t i = from; i < text.size(); ++i)
    if (!isNameChar(text[i])) return false;
  return true;
}
