// The assembler's two passes: labels, constants and addresses first, then the
// codes, with every error reported by file, line and column and nothing
// written.
#include "asm/assembler.h"

#include <algorithm>
#include <map>

#include "asm/data_directives.h"
#include "asm/expression.h"
#include "asm/form_match.h"
#include "core/system_area.h"
#include "core/text.h"
#include "disasm/listing_line.h"
#include "tape/tape_text.h"

namespace {

enum class Kind { Empty, Org, Data, Space, Instruction, Constant };

// One source line on its way through the passes. The first pass fixes address and size; the codes
// of instructions, BYTE and WORD and the value of an EQU follow in the second. bytes must end up
// as long as size, since the addresses after the statement were counted from size.
struct Statement {
  SourceLine src;
  Kind kind = Kind::Empty;
  std::string word;          // the first word, upper case
  std::string scope;         // the global label that local labels here belong to
  std::vector<FormMatch> matches;
  std::vector<Token> items;  // BYTE and WORD operands, read in the second pass
  int address = 0;
  int size = 0;
  std::vector<uint8_t> bytes;
  bool failed = false;
  long value = 0;  // an EQU's value
};

// Labels and constants share this type and one map, so a label and a constant cannot have the same
// name. A label has its value as soon as it is entered; a constant is worked out by lookup at its
// first use, with evaluating set meanwhile to catch a definition that leads back to itself.
struct Symbol {
  bool constant = false;
  long value = 0;  // a label's address; a constant's value once known
  bool known = false;
  bool evaluating = false;
  Token expression;  // a constant's
  std::string scope;
  int address = 0;  // $ in a constant's expression
  int file = 0, line = 0;
};

// "NAME EQU expr", "NAME = expr", or a label followed by "EQU expr".
bool splitConstant(const SourceLine& line, std::string& name, Token& expression, int& nameColumn) {
  const std::string& b = line.body.text;
  // EQU must be followed by a blank or the end of the line, so that a word such as EQUAL is not
  // taken for it. With nothing after EQU the expression comes back empty, and the caller reports
  // that.
  auto equOperand = [&](size_t at) {
    if (upper(b.substr(at, 3)) != "EQU" || (at + 3 < b.size() && !isBlank(b[at + 3]))) return false;
    expression = trimToken({b.substr(at + 3), columnAt(b, at + 3, line.body.column)});
    return true;
  };
  // After a label that the reader has already split off only EQU makes a constant. name and
  // nameColumn are set even when the result is false, so they count only when it is true.
  if (!line.label.text.empty()) {
    name = line.label.text;
    nameColumn = line.label.column;
    return equOperand(0);
  }
  size_t e = !b.empty() && b[0] == '.' ? 1 : 0;
  while (e < b.size() && isNameChar(b[e])) ++e;
  if (!isSymbolName(b.substr(0, e))) return false;
  size_t k = e;
  while (k < b.size() && isBlank(b[k])) ++k;
  name = b.substr(0, e);
  nameColumn = line.body.column;
  if (k < b.size() && b[k] == '=') {
    expression = trimToken({b.substr(k + 1), columnAt(b, k + 1, line.body.column)});
    return true;
  }
  return k > e && equOperand(k);
}

// run drives one assembly: firstPass gives each line its address and size, secondPass turns
// operands into codes once the labels are known, and finish fills the program if no error was
// found. fail collects the errors of both passes; current_ tells it, and lookup, which pass is
// running. An object serves for one run, since its statements and symbols are not cleared.
class Assembly {
 public:
  Assembly(const AsmOptions& options, AsmProgram& program) : options_(options), program_(program) {}

  bool run(const std::string& name, const std::string& text, std::vector<AsmError>& errors) {
    AsmErrors read(options_.errorLimit);
    const std::vector<SourceLine> lines = readSources(name, text, options_.reader, read);
    files_ = read.files;
    program_.files = read.files;
    // Index -1 sorts the reader's errors before those of the two passes.
    for (const AsmError& e : read.list()) found_.push_back({-1, e});
    for (const SourceLine& line : lines) {
      if (full()) break;
      firstPass(line);
    }
    // An ORG or DS whose value is not known leaves every address after it
    // unknown: what the second pass would find there follows from that one
    // error, which stays the first.
    for (size_t k = 0; k < statements_.size() && !full() && !layoutLost_; ++k) {
      current_ = static_cast<int>(k);
      secondPass(statements_[k]);
    }
    current_ = -1;
    if (found_.empty()) finish();
    // The second pass can find an error above one that the first pass found. Sorting by statement
    // restores the source order, and a stable sort keeps the errors of one statement as they were
    // found.
    std::stable_sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    errors.clear();
    for (auto& [order, e] : found_) errors.push_back(std::move(e));
    // One statement can add several errors after the last look at full(), such as a duplicate
    // label and an unknown mnemonic.
    if (errors.size() > options_.errorLimit) errors.resize(options_.errorLimit);
    return errors.empty();
  }

 private:
  const AsmOptions& options_;
  AsmProgram& program_;
  std::vector<std::string> files_;
  std::vector<std::pair<int, AsmError>> found_;  // with the index of the statement, for source order
  std::vector<Statement> statements_;
  std::map<std::string, Symbol> symbols_;
  std::string scope_;
  int address_ = 0;
  int current_ = -1;      // the statement being encoded; -1 in the first pass
  bool started_ = false;  // a byte was placed: ORG can no longer move the origin
  bool areaPassed_ = false;
  bool layoutLost_ = false;  // an ORG or DS had no value: the addresses after it are unknown
  int constantDepth_ = 0;  // constants being evaluated, one inside the other
  static constexpr int kMaxConstantDepth = 64;

  bool full() const { return found_.size() >= options_.errorLimit; }

  bool fail(const SourceLine& line, int column, const std::string& message) {
    AsmError e{line.number, column, message};
    if (line.file >= 0 && static_cast<size_t>(line.file) < files_.size()) e.file = files_[line.file];
    e.text = line.text;
    // In the first pass the statement is not stored yet, so the present count is the index it will
    // get. This holds because each caller there fails before it pushes the statement.
    found_.push_back({current_ < 0 ? static_cast<int>(statements_.size()) : current_, e});
    return false;
  }

  // ---- names ----

  std::string qualified(const std::string& name, const std::string& scope) const {
    // In scope MAIN, .loop becomes MAIN.loop. A name that does not begin with a point comes back
    // unchanged, so a qualified name can be passed again with an empty scope.
    return !name.empty() && name[0] == '.' ? scope + name : name;
  }

  std::string where(const Symbol& s, const SourceLine& here) const {
    if (s.file == here.file) return format("on line %d", s.line);
    return format("at %s:%d", files_[s.file].c_str(), s.line);
  }

  bool define(const SourceLine& line, const std::string& name, int column, Symbol symbol) {
    symbol.file = line.file;
    symbol.line = line.number;
    const std::string key = qualified(name, scope_);
    auto [it, isNew] = symbols_.try_emplace(key, symbol);
    if (!isNew) {
      const char* kind = it->second.constant ? "constant" : "label";
      return fail(line, column, format("duplicate %s %s (first defined %s)", kind, name.c_str(), where(it->second, line).c_str()));
    }
    return true;
  }

  // The value of a name seen from `scope`. In the first pass only what is
  // defined above is known.
  bool lookup(const std::string& name, const std::string& scope, long& value, std::string& why) {
    auto it = symbols_.find(qualified(name, scope));
    if (it == symbols_.end()) {
      why = current_ < 0 ? name + " is not defined above this line (ORG and DS need values known here)"
                         : "undefined label " + name;
      return false;
    }
    Symbol& s = it->second;
    if (!s.constant || s.known) {
      value = s.value;
      return true;
    }
    // With A = B and B = A, looking up A evaluates B, which looks up A again and ends here.
    if (s.evaluating) {
      why = "constant " + name + " is defined by itself";
      return false;
    }
    // Each constant in a chain of definitions costs stack; a long chain is refused.
    if (constantDepth_ >= kMaxConstantDepth) {
      why = format("constant %s: constants defined through more than %d others", name.c_str(), kMaxConstantDepth);
      return false;
    }
    s.evaluating = true;
    ++constantDepth_;
    AsmError e;
    // The constant's own address and scope count, not those of the place that uses it: $ and local
    // names mean what they mean on the EQU line.
    const bool ok = evaluate(s.expression, context(s.address, s.scope), value, e);
    --constantDepth_;
    s.evaluating = false;
    if (!ok) {
      // A message that already begins with a constant's name passes up unchanged, so a chain of
      // constants does not pile up one prefix for each link.
      why = e.message.rfind("constant ", 0) == 0 ? e.message : "constant " + name + ": " + e.message;
      return false;
    }
    s.value = value;
    s.known = true;
    return true;
  }

  ExprContext context(int address, const std::string& scope) {
    // The lambda holds its own copy of scope but points to this object, so a context must not
    // outlive the assembly.
    return {address, [this, scope](const std::string& n, long& v, std::string& why) { return lookup(n, scope, v, why); }};
  }

  bool evaluateAt(const Statement& s, const Token& t, long& value) {
    AsmError e;
    if (evaluate(t, context(s.address, s.scope), value, e)) return true;
    return fail(s.src, e.column, e.message);
  }

  // ---- first pass: addresses ----

  void firstPass(const SourceLine& line) {
    Statement s;
    s.src = line;
    s.address = address_;
    std::string constantName;
    Token expression;
    int nameColumn = 0;
    // Constants are tried first: in N EQU 5 the N would otherwise be taken for a mnemonic. A
    // constant's name does not become the scope, so local labels after it still belong to the
    // global label above.
    if (splitConstant(line, constantName, expression, nameColumn)) {
      s.kind = Kind::Constant;
      s.scope = scope_;
      Symbol c;
      c.constant = true;
      c.expression = expression;
      c.scope = scope_;
      c.address = address_;
      if (expression.text.empty()) fail(line, expression.column, "EQU needs a value");
      else define(line, constantName, nameColumn, c);
      s.word = qualified(constantName, scope_);
      statements_.push_back(std::move(s));
      return;
    }
    if (!line.label.text.empty()) {
      if (line.label.text[0] != '.') scope_ = line.label.text;
      Symbol label;
      // Taken before an ORG on the same line is read; org corrects it afterwards.
      label.value = address_;
      define(line, line.label.text, line.label.column, label);
    }
    s.scope = scope_;
    const std::string& body = line.body.text;
    if (body.empty()) {
      statements_.push_back(std::move(s));
      return;
    }
    size_t wordEnd = 0;
    while (wordEnd < body.size() && !isBlank(body[wordEnd])) ++wordEnd;
    s.word = upper(body.substr(0, wordEnd));
    const Token operands = trimToken({body.substr(wordEnd), columnAt(body, wordEnd, line.body.column)});
    if (s.word == "ORG") return org(s, operands);
    if (s.word == "DS") return space(s, operands);
    if (s.word == "BYTE" || s.word == "WORD" || s.word == "TEXT") return data(s, operands);
    s.kind = Kind::Instruction;
    // Several forms may fit the text; encode chooses among them in the second pass, when the
    // values are known.
    s.matches = matchForms(line.body);
    if (s.matches.empty()) {
      s.failed = true;
      if (formsOfWord(s.word).empty()) fail(line, line.body.column, "unknown mnemonic " + s.word);
      else fail(line, line.body.column, "operands do not fit " + s.word + "; written " + formsOf(s.word));
    } else {
      // The addresses below are counted with the first form's length, so whichever form encode
      // takes must be as long.
      s.size = operandForms()[s.matches.front().form].length;
    }
    place(s);
  }

  // The forms of an instruction word, for the message about misfit operands.
  static std::string formsOf(const std::string& word) {
    std::string out;
    for (const OperandForm* f : formsOfWord(word)) out += (out.empty() ? "" : " or ") + formSyntax(*f);
    return out;
  }

  void data(Statement& s, const Token& operands) {
    s.kind = Kind::Data;
    AsmError e;
    bool ok;
    // TEXT gives its bytes at once. BYTE and WORD are only counted, as their items may name labels
    // further down: WORD 1,2,3 takes 6 bytes.
    if (s.word == "TEXT") {
      ok = readText(operands, s.bytes, e);
      s.size = static_cast<int>(s.bytes.size());
    } else {
      ok = splitItems(operands, s.items, e);
      s.size = static_cast<int>(s.items.size()) * (s.word == "WORD" ? 2 : 1);
    }
    if (!ok) {
      s.failed = true;
      fail(s.src, e.column, e.message);
    }
    place(s);
  }

  void space(Statement& s, const Token& operand) {
    s.kind = Kind::Space;
    long n = 0;
    // The count is needed now, because the addresses below depend on it, so it can use only names
    // defined above.
    if (!evaluateAt(s, operand, n)) {
      s.failed = true;
      layoutLost_ = true;
    } else if (n < 0 || n > kSystemAreaStart) {
      s.failed = true;
      fail(s.src, operand.column, format("DS needs a count 0..%d", kSystemAreaStart));
    } else {
      s.size = static_cast<int>(n);
      s.bytes.assign(s.size, 0);
    }
    place(s);
  }

  void place(Statement& s) {
    // The last byte may lie at kSystemAreaStart - 1. Past that, address_ is held at the limit,
    // where each later statement with bytes would fail again; areaPassed_ keeps this to one error.
    if (address_ + s.size > kSystemAreaStart && !areaPassed_) {
      areaPassed_ = true;
      fail(s.src, s.src.body.column, format("program passes the end of the program area (%05d)", kProgramAreaEnd));
    }
    address_ = std::min(address_ + s.size, kSystemAreaStart);
    // Statements without bytes, DS 0 among them, leave the origin open for a later ORG.
    started_ = started_ || s.size > 0;
    statements_.push_back(std::move(s));
  }

  void org(Statement& s, const Token& operand) {
    s.kind = Kind::Org;
    long v = 0;
    if (operand.text.empty()) {
      layoutLost_ = true;
      fail(s.src, operand.column, "ORG needs an address");
    } else if (!evaluateAt(s, operand, v)) {
      layoutLost_ = true;
    } else if (v < 0 || v > kProgramAreaEnd) {
      layoutLost_ = true;
      fail(s.src, operand.column, format("address out of range 0..%d", kProgramAreaEnd));
    } else if (!started_) {
      program_.origin = address_ = static_cast<int>(v);
      // Labels above the first ORG stand for its address.
      for (auto& [name, symbol] : symbols_)
        if (!symbol.constant) symbol.value = address_;
      for (Statement& earlier : statements_) earlier.address = address_;
      s.address = address_;
    } else if (v < address_) {
      fail(s.src, operand.column, format("ORG %05ld goes back (the next byte is at %05d)", v, address_));
    } else {
      // ORG 100 at address 90 adds 10 zero bytes. This leaves no gaps, so byte k of program_.bytes
      // lies at origin + k, which checkEnd and the listing count on.
      s.size = static_cast<int>(v - address_);  // the bytes skipped are zero
      s.bytes.assign(s.size, 0);
      // A label on the ORG line stands for the address ORG sets.
      auto label = symbols_.find(qualified(s.src.label.text, s.scope));
      // File and line are compared because a duplicate label finds its first definition here, and
      // that one must keep its address.
      if (!s.src.label.text.empty() && label != symbols_.end() && !label->second.constant &&
          label->second.line == s.src.number && label->second.file == s.src.file)
        label->second.value = v;
    }
    statements_.push_back(std::move(s));
    address_ += statements_.back().size;
    started_ = started_ || statements_.back().size > 0;
  }

  // ---- second pass: codes ----

  void secondPass(Statement& s) {
    if (s.failed) return;
    if (s.kind == Kind::Instruction) encode(s);
    if (s.kind == Kind::Data && s.word != "TEXT") dataBytes(s);
    if (s.kind == Kind::Constant) {
      std::string why;
      // s.word is already qualified, hence the empty scope. Looking up each constant here finds
      // errors in unused ones too, and sets the values that the listing and the symbol table
      // print.
      if (!lookup(s.word, "", s.value, why)) fail(s.src, s.src.body.column, why);
    }
  }

  void dataBytes(Statement& s) {
    // $ is the address of the statement's first byte for every item in the list.
    const ExprContext c = context(s.address, s.scope);
    for (const Token& item : s.items) {
      AsmError e;
      uint8_t word[2] = {0, 0};
      const bool ok = s.word == "WORD" ? wordItem(item, c, word, e) : byteItem(item, c, word[0], e);
      if (!ok) {
        fail(s.src, e.column, e.message);
        s.failed = true;
        return;
      }
      s.bytes.push_back(word[0]);
      if (s.word == "WORD") s.bytes.push_back(word[1]);
    }
  }

  // The value of one operand token for its slot; false with the error and its
  // relevance among the forms tried.
  bool slotValue(const Statement& s, const FormSlot& slot, const Token& t, SlotValue& v, AsmError& error,
                 int& relevance) {
    v.column = t.column;
    if (t.text.empty()) return true;
    v.given = true;
    const FieldKind kind = listingFieldKind(slot.field);
    relevance = 4;  // an undefined name is wrong whatever form is meant
    if (kind == FieldKind::Letter) {
      v.value = upper(t.text)[0];
      return true;
    }
    // Four digits stand for two values: 0412 gives value 4 and low 12.
    if (slot.lowField && isFourDigits(t.text)) {
      v.value = std::stoi(t.text.substr(0, 2));
      v.low = std::stoi(t.text.substr(2));
      return true;
    }
    // A label alone in a byte field names the MARK at its address (JSM, JMM).
    if (slot.lowField && !slot.target && isSymbolName(t.text)) {
      // A constant goes on to evaluate below as an ordinary number; an unknown name does too, and
      // gets its error there.
      auto it = symbols_.find(qualified(t.text, s.scope));
      if (it != symbols_.end() && !it->second.constant) return labelNumber(t, it->second.value, v.value, error);
    }
    long n = 0;
    if (!evaluate(t, context(s.address, s.scope), n, error)) return false;
    if ((kind == FieldKind::FixedTarget || kind == FieldKind::Target) && (n < 0 || n > 32767)) {
      error = {0, t.column, "address out of range 0..32767"};
      return false;
    }
    v.value = static_cast<int>(n);
    return true;
  }

  // A label used as a label number (JSM, JMM) names the MARK at its address.
  bool labelNumber(const Token& t, int address, int& number, AsmError& error) {
    for (const Statement& s : statements_) {
      // Several statements can share the address, such as a line with only the label above the
      // MARK; the first instruction with bytes decides.
      if (s.address != address || s.kind != Kind::Instruction || s.size == 0 || s.failed) continue;
      const OperandForm& f = operandForms()[s.matches.front().form];
      if (f.word != "MARK") break;
      const Token& num = s.matches.front().tokens.front();
      long n = 0;
      AsmError ignored;
      // Four digits are two tetrads: 0112 is 16 * 1 + 12 = 28. Anything else is an expression,
      // seen from the MARK's own address and scope, and must give 0..255.
      if (isFourDigits(num.text)) n = 16 * std::stoi(num.text.substr(0, 2)) + std::stoi(num.text.substr(2));
      else if (!evaluate(num, context(s.address, s.scope), n, ignored) || n < 0 || n > 255) break;
      number = static_cast<int>(n);
      return true;
    }
    error = {0, t.column, "label " + t.text + " is not at a MARK with a number (a label number is expected here)"};
    return false;
  }

  void encode(Statement& s) {
    Encoded best;
    // The first form that encodes wins. If none does, the error with the highest relevance is
    // reported, the earlier form's on a tie; starting at -1 lets a relevance of 0 count.
    best.relevance = -1;
    for (const FormMatch& m : s.matches) {
      const OperandForm& form = operandForms()[m.form];
      std::vector<SlotValue> values(form.slots.size());
      Encoded e;
      bool ok = true;
      for (size_t k = 0; k < values.size() && ok; ++k)
        ok = slotValue(s, form.slots[k], m.tokens[k], values[k], e.error, e.relevance);
      if (ok) e = encodeForm(form, values, s.address, s.word);
      if (e.ok) {
        // The code is 16 bits with the first byte on top: 0xB021 gives 0xB0 and 0x21. For a form
        // of one byte the resize keeps just the upper one.
        s.bytes = {static_cast<uint8_t>(e.code >> 8), static_cast<uint8_t>(e.code & 255)};
        s.bytes.resize(form.length);
        return;
      }
      if (e.relevance > best.relevance) best = e;
    }
    s.failed = true;
    fail(s.src, best.error.column, best.error.message);
  }

  // ---- the program ----

  void finish() {
    for (const Statement& s : statements_) {
      program_.bytes.insert(program_.bytes.end(), s.bytes.begin(), s.bytes.end());
      if (!s.bytes.empty())
        program_.statements.push_back({s.src.number, s.address, s.bytes, s.kind == Kind::Instruction, s.src.file});
    }
    // Filled before the checks below, so the program has its listing even when they fail.
    listing();
    if (program_.bytes.empty()) {
      SourceLine first;
      first.number = 1;
      fail(statements_.empty() ? first : statements_.front().src, 1,
           "the source places no byte: there is nothing to write");
      return;
    }
    if (options_.requireEnd) checkEnd();
  }

  void listing() {
    for (const Statement& s : statements_) {
      AsmLine l{s.src.file, s.src.number, s.src.text};
      const bool placed = s.kind != Kind::Empty && s.kind != Kind::Constant;
      // -1 makes assemblyListing leave the address blank; an empty line has an address only if a
      // label stands on it.
      l.address = placed || !s.src.label.text.empty() ? s.address : -1;
      l.size = s.size;
      l.listBytes = s.kind == Kind::Instruction || s.kind == Kind::Data;
      l.constant = s.kind == Kind::Constant;
      l.value = s.value;
      program_.lines.push_back(l);
    }
    for (const auto& [name, symbol] : symbols_) program_.symbols.push_back({name, symbol.value, symbol.constant});
  }

  const Statement* statementAt(int address) const {
    // Statements without bytes never match. For an address inside the program the answer is not
    // null, because each of its bytes came from a statement; checkEnd relies on that.
    for (const Statement& s : statements_)
      if (address >= s.address && address < s.address + static_cast<int>(s.bytes.size())) return &s;
    return nullptr;
  }

  // LOADP reads a record up to the first END at an instruction start: that
  // must be the program's last byte.
  void checkEnd() {
    InstructionStart start;
    const std::vector<uint8_t>& b = program_.bytes;
    for (size_t k = 0; k < b.size(); ++k) {
      // The codes go in one after another from the first, so that start can follow the
      // instructions. Each is passed as a decimal pair: 0x5C is 100 * 5 + 12 = 512.
      if (!start.isEnd(100 * (b[k] >> 4) + (b[k] & 15))) continue;
      const Statement* at = statementAt(program_.origin + static_cast<int>(k));
      // LOADP checks that a tape starts with two codes on two lines.
      if (k == 0 && b.size() == 1) {
        fail(at->src, 1, "a program of END alone cannot be loaded: LOADP needs a record of at least two codes");
        return;
      }
      if (k + 1 == b.size()) {
        // The program walk looks for an END in the cells before 32511 only.
        if (program_.origin + static_cast<int>(k) == kProgramAreaEnd)
          fail(at->src, 1, format("an END at %05d is past the program area for an END (00000-%05d): the machine "
                                  "would find no END",
                                  kProgramAreaEnd, kProgramAreaEnd - 1));
        return;
      }
      fail(at->src, 1, format("an END at %05d ends the program record there: LOADP would load no further",
                              program_.origin + static_cast<int>(k)));
      return;
    }
    // finish has already returned if there are no bytes, so size() - 1 is a valid index.
    const Statement* last = statementAt(program_.origin + static_cast<int>(b.size()) - 1);
    fail(last->src, 1, "the program does not end with END (LOADP loads a record up to its END)");
  }
};

}  // namespace

bool assembleSource(const std::string& name, const std::string& text, const AsmOptions& options,
                    AsmProgram& program, std::vector<AsmError>& errors) {
  // Clears what an earlier call left. After a failure the program may be partly filled, so it
  // counts only when the result is true.
  program = {};
  Assembly a(options, program);
  return a.run(name, text, errors);
}

bool assemble(const std::string& source, const AsmOptions& options, AsmProgram& program, AsmError& error) {
  std::vector<AsmError> errors;
  error = {};
  if (assembleSource("", source, options, program, errors)) return true;
  // A false result means that errors is not empty, so front() exists: the reader's first error if
  // it had one, otherwise the first in source order.
  error = errors.front();
  return false;
}
