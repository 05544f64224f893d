// The assembler's two passes: labels and addresses first, then the codes,
// with every error reported by file, line and column and nothing written.
#include "asm/assembler.h"

#include <map>

#include "asm/data_directives.h"
#include "asm/form_match.h"
#include "core/system_area.h"
#include "core/text.h"
#include "disasm/listing_line.h"
#include "tape/tape_text.h"

namespace {

enum class Kind { Empty, Org, Data, Instruction };

struct Statement {
  SourceLine src;
  Kind kind = Kind::Empty;
  std::string word;  // the instruction's first word, upper case
  std::vector<FormMatch> matches;
  int address = 0;
  int size = 0;
  std::vector<uint8_t> bytes;
};

struct Label {
  int address = 0;
  int line = 0;
};

class Assembly {
 public:
  Assembly(const AsmOptions& options, AsmProgram& program, AsmError& error)
      : options_(options), program_(program), error_(error) {}

  bool run(const std::string& source) {
    std::vector<SourceLine> lines;
    if (!splitSource(source, lines, error_)) return false;
    for (const SourceLine& line : lines)
      if (!firstPass(line)) return false;
    for (Statement& s : statements_)
      if (s.kind == Kind::Instruction && !encode(s)) return false;
    collect();
    if (program_.bytes.empty()) return fail(1, 1, "the source places no byte: there is nothing to write");
    return !options_.requireEnd || checkEnd();
  }

 private:
  const AsmOptions& options_;
  AsmProgram& program_;
  AsmError& error_;
  std::vector<Statement> statements_;
  std::map<std::string, Label> labels_;
  int address_ = 0;
  bool started_ = false;  // a byte was placed: ORG can no longer move the origin

  bool fail(int line, int column, const std::string& message) {
    error_ = {line, column, message};
    return false;
  }

  bool firstPass(const SourceLine& line) {
    if (!line.label.text.empty()) {
      auto [it, isNew] = labels_.try_emplace(line.label.text, Label{address_, line.number});
      if (!isNew)
        return fail(line.number, line.label.column,
                    format("duplicate label %s (first defined on line %d)", line.label.text.c_str(), it->second.line));
    }
    Statement s;
    s.src = line;
    s.address = address_;
    const std::string& body = line.body.text;
    if (body.empty()) return true;
    size_t wordEnd = 0;
    while (wordEnd < body.size() && !isBlank(body[wordEnd])) ++wordEnd;
    s.word = upper(body.substr(0, wordEnd));
    Token operands = {body.substr(wordEnd), columnAt(body, wordEnd, line.body.column)};
    if (s.word == "ORG") return org(line, operands);
    if (s.word == "BYTE" || s.word == "TEXT") {
      s.kind = Kind::Data;
      if (!readData(s.word, operands, s.bytes, error_)) return fail(line.number, error_.column, error_.message);
    } else {
      s.kind = Kind::Instruction;
      s.matches = matchForms(line.body);
      if (s.matches.empty()) {
        if (formsOfWord(s.word).empty()) return fail(line.number, line.body.column, "unknown mnemonic " + s.word);
        return fail(line.number, line.body.column, "operands do not fit " + s.word + "; written " + formsOf(s.word));
      }
      s.bytes.resize(operandForms()[s.matches.front().form].length);
    }
    return place(s);
  }

  // The forms of an instruction word, for the message about misfit operands.
  static std::string formsOf(const std::string& word) {
    std::string out;
    for (const OperandForm* f : formsOfWord(word)) out += (out.empty() ? "" : " or ") + formSyntax(*f);
    return out;
  }

  bool place(Statement& s) {
    s.size = static_cast<int>(s.bytes.size());
    if (address_ + s.size - 1 > kProgramAreaEnd)
      return fail(s.src.number, s.src.body.column,
                  format("program passes the end of the program area (%05d)", kProgramAreaEnd));
    address_ += s.size;
    started_ = started_ || s.size > 0;
    statements_.push_back(std::move(s));
    return true;
  }

  bool org(const SourceLine& line, const Token& operand) {
    Token t = trimToken(operand);
    long v = 0;
    if (!readNumber(t.text, v)) return fail(line.number, t.column, "ORG needs an address");
    if (v > kProgramAreaEnd) return fail(line.number, t.column, format("address out of range 0..%d", kProgramAreaEnd));
    if (!started_) {
      program_.origin = address_ = static_cast<int>(v);
      for (auto& [name, label] : labels_) label.address = address_;  // labels above the first ORG
      return true;
    }
    if (v < address_)
      return fail(line.number, t.column, format("ORG %05ld goes back (the next byte is at %05d)", v, address_));
    Statement gap;  // the bytes skipped are zero
    gap.src = line;
    gap.kind = Kind::Data;
    gap.address = address_;
    gap.bytes.assign(static_cast<size_t>(v - address_), 0);
    return place(gap);
  }

  // The value of one operand token for its slot.
  bool slotValue(const FormSlot& slot, const Token& t, int line, SlotValue& v, int& relevance) {
    v.column = t.column;
    if (t.text.empty()) return true;
    v.given = true;
    long n = 0;
    const FieldKind kind = listingFieldKind(slot.field);
    relevance = 4;  // an undefined label is wrong whatever form is meant
    if (kind == FieldKind::Letter) {
      v.value = upper(t.text)[0];
      return true;
    }
    if (kind == FieldKind::FixedTarget || kind == FieldKind::Target) {
      if (readNumber(t.text, n)) {
        if (n > 32767) return fail(line, t.column, "address out of range 0..32767");
        v.value = static_cast<int>(n);
        return true;
      }
      return labelAddress(t, line, v.value);
    }
    if (slot.lowField && isFourDigits(t.text)) {
      v.value = std::stoi(t.text.substr(0, 2));
      v.low = std::stoi(t.text.substr(2));
      return true;
    }
    if (readNumber(t.text, n)) {
      v.value = static_cast<int>(n);
      return true;
    }
    if (slot.lowField && (t.text[0] == '<' || t.text[0] == '>')) {
      if (!labelAddress({t.text.substr(1), t.column + 1}, line, v.value)) return false;
      v.value = t.text[0] == '>' ? v.value >> 8 : v.value & 255;
      return true;
    }
    if (slot.lowField) return labelNumber(t, line, v.value);
    relevance = 3;
    return fail(line, t.column, "a number is expected here");
  }

  bool labelAddress(const Token& t, int line, int& address) {
    auto it = labels_.find(t.text);
    if (it == labels_.end()) return fail(line, t.column, "undefined label " + t.text);
    address = it->second.address;
    return true;
  }

  // A label used as a label number (JSM, JMM) names the MARK at its address.
  bool labelNumber(const Token& t, int line, int& number) {
    int address = 0;
    if (!labelAddress(t, line, address)) return false;
    for (const Statement& s : statements_) {
      if (s.address != address || s.kind != Kind::Instruction || s.size == 0) continue;
      const OperandForm& f = operandForms()[s.matches.front().form];
      long n = 0;
      const std::string& num = s.matches.front().tokens.empty() ? "" : s.matches.front().tokens[0].text;
      if (f.word != "MARK") break;
      if (isFourDigits(num)) n = 16 * std::stoi(num.substr(0, 2)) + std::stoi(num.substr(2));
      else if (!readNumber(num, n)) break;
      number = static_cast<int>(n);
      return true;
    }
    return fail(line, t.column, "label " + t.text + " is not at a MARK with a number (a label number is expected here)");
  }

  bool encode(Statement& s) {
    Encoded best;
    best.relevance = -1;
    const int line = s.src.number;
    for (const FormMatch& m : s.matches) {
      const OperandForm& form = operandForms()[m.form];
      std::vector<SlotValue> values(form.slots.size());
      Encoded e;
      for (size_t k = 0; k < values.size() && error_.line == 0; ++k)
        slotValue(form.slots[k], m.tokens[k], line, values[k], e.relevance);
      if (error_.line != 0) {
        e.error = error_;
        error_ = {};
      } else {
        e = encodeForm(form, values, s.address, s.word);
      }
      if (e.ok) {
        s.bytes = {static_cast<uint8_t>(e.code >> 8), static_cast<uint8_t>(e.code & 255)};
        s.bytes.resize(form.length);
        return true;
      }
      if (e.relevance > best.relevance) best = e;
    }
    return fail(line, best.error.column, best.error.message);
  }

  void collect() {
    for (const Statement& s : statements_) {
      program_.bytes.insert(program_.bytes.end(), s.bytes.begin(), s.bytes.end());
      if (s.kind == Kind::Instruction || (s.kind == Kind::Data && !s.bytes.empty()))
        program_.statements.push_back({s.src.number, s.address, s.bytes, s.kind == Kind::Instruction});
    }
  }

  // LOADP reads a record up to the first END at an instruction start: that
  // must be the program's last byte.
  bool checkEnd() {
    InstructionStart start;
    const std::vector<uint8_t>& b = program_.bytes;
    for (size_t k = 0; k < b.size(); ++k) {
      if (!start.isEnd(100 * (b[k] >> 4) + (b[k] & 15))) continue;
      // LOADP checks that a tape starts with two codes on two lines.
      if (k == 0 && b.size() == 1)
        return fail(program_.statements.front().line, 1,
                    "a program of END alone cannot be loaded: LOADP needs a record of at least two codes");
      if (k + 1 == b.size()) return true;
      const AsmStatement* at = statementAt(program_.origin + static_cast<int>(k));
      return fail(at ? at->line : 1, 1,
                  format("an END at %05d ends the program record there: LOADP would load no further",
                         program_.origin + static_cast<int>(k)));
    }
    const int last = program_.statements.empty() ? 1 : program_.statements.back().line;
    return fail(last, 1, "the program does not end with END (LOADP loads a record up to its END)");
  }

  const AsmStatement* statementAt(int address) const {
    for (const AsmStatement& s : program_.statements)
      if (address >= s.address && address < s.address + static_cast<int>(s.bytes.size())) return &s;
    return nullptr;
  }
};

}  // namespace

bool assemble(const std::string& source, const AsmOptions& options, AsmProgram& program, AsmError& error) {
  program = {};
  error = {};
  Assembly a(options, program, error);
  return a.run(source);
}
