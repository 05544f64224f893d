// The assembler's one call for the page (a WebAssembly module of its own,
// run in a worker): a source text in, everything d328-asm would write for it
// out, as one JSON object:
//   {"ok", "messages": [{"line", "column", "severity", "message", "file", "text"}],
//    "report", "tape", "listing", "labels", "symbols": [{"name", "value", "constant"}],
//    "lines": [{"line", "address", "size"}]}
// "text" is d328-asm's message for that error, "report" all of them as
// d328-asm prints them, "tape" the tape file it writes, "listing" and
// "labels" its --listing and --symbols files; "lines" places the main
// source's lines that hold bytes.
#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "asm/asm_listing.h"
#include "asm/assembler.h"
#include "asm/diagnostics.h"
#include "asm/tape_writer.h"
#include "core/text.h"

namespace {

// A JSON string: quotes, backslashes and control characters escaped; the
// assembler's texts are UTF-8 already.
void appendString(std::string& out, const std::string& s) {
  out += '"';
  for (const char c : s) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7F) {
      out += format("\\u%04x", b);
    } else {
      out += c;
    }
  }
  out += '"';
}

void appendField(std::string& out, const char* name, const std::string& value) {
  out += '"';
  out += name;
  out += "\":";
  appendString(out, value);
}

void appendField(std::string& out, const char* name, long value) {
  out += format("\"%s\":%ld", name, value);
}

// One message: where, the bare message, and d328-asm's whole text of it.
std::string messageJson(int line, int column, const std::string& message, const std::string& file,
                        const std::string& text) {
  std::string out = "{";
  appendField(out, "line", line);
  out += ',';
  appendField(out, "column", column);
  out += ",\"severity\":\"error\",";
  appendField(out, "message", message);
  out += ',';
  appendField(out, "file", file);
  out += ',';
  appendField(out, "text", text);
  return out + "}";
}

std::string messagesJson(const std::vector<AsmError>& errors) {
  std::string out = "[";
  for (const AsmError& e : errors) {
    if (out.size() > 1) out += ',';
    out += messageJson(e.line, e.column, e.message, e.file, errorMessage(e));
  }
  return out + "]";
}

std::string symbolsJson(const AsmProgram& program) {
  std::string out = "[";
  for (const AsmSymbol& s : program.symbols) {
    if (out.size() > 1) out += ',';
    out += '{';
    appendField(out, "name", s.name);
    out += ',';
    appendField(out, "value", s.value);
    out += s.constant ? ",\"constant\":true}" : ",\"constant\":false}";
  }
  return out + "]";
}

std::string linesJson(const AsmProgram& program) {
  std::string out = "[";
  for (const AsmLine& l : program.lines) {
    if (l.file != 0 || l.address < 0 || l.size == 0 || l.constant) continue;
    if (out.size() > 1) out += ',';
    out += format("{\"line\":%d,\"address\":%d,\"size\":%d}", l.number, l.address, l.size);
  }
  return out + "]";
}

// The page's files are not reachable from the worker: every INCLUDE fails
// as it does for a file that is not there.
bool noFiles(const std::string&, std::string&, std::string& why) {
  why = std::strerror(ENOENT);
  return false;
}

// Everything the call returns, the lists already JSON.
struct Result {
  bool ok = false;
  std::string messages = "[]", report, tape, listing, labels, symbols = "[]", lines = "[]";
};

std::string resultJson(const Result& r) {
  std::string out = r.ok ? "{\"ok\":true," : "{\"ok\":false,";
  out += "\"messages\":" + r.messages + ',';
  appendField(out, "report", r.report);
  out += ',';
  appendField(out, "tape", r.tape);
  out += ',';
  appendField(out, "listing", r.listing);
  out += ',';
  appendField(out, "labels", r.labels);
  out += ",\"symbols\":" + r.symbols + ",\"lines\":" + r.lines + "}";
  return out;
}

Result assembleText(const std::string& name, const std::string& text, bool loadr) {
  Result r;
  if (text.size() > kMaxSourceBytes) {
    // What d328-asm says of a file too big to be a source.
    const std::string message = "cannot read the source: not a source (larger than 4 MB)";
    r.report = name + ": error: " + message + "\n";
    r.messages = "[" + messageJson(0, 0, message, name, r.report) + "]";
    return r;
  }
  AsmProgram program;
  std::vector<AsmError> errors;
  AsmOptions options;
  options.requireEnd = !loadr;
  options.reader = noFiles;
  r.ok = assembleSource(name, text, options, program, errors);
  r.messages = messagesJson(errors);
  if (!r.ok) {
    r.report = errorReport(errors, options.errorLimit);
    return r;
  }
  r.tape = loadr ? loadrBlocksText(program.bytes) : programRecordText(program.bytes);
  r.listing = assemblyListing(program);
  r.labels = labelTableText(program);
  r.symbols = symbolsJson(program);
  r.lines = linesJson(program);
  return r;
}

}  // namespace

extern "C" {

// Assembles `length` bytes of source read from the file `name`, as d328-asm
// does (with --loadr when `loadr` is set). The JSON stays valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* d328_assemble(const char* name, const char* source, int length, int loadr) {
  static std::string json;
  const std::string text = source && length > 0 ? std::string(source, static_cast<size_t>(length)) : "";
  json = resultJson(assembleText(name ? name : "", text, loadr != 0));
  return json.c_str();
}

}  // extern "C"
