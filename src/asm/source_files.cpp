// The main source and its INCLUDE files, read into one sequence of lines.
#include "asm/source_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/file_open.h"
#include "core/text.h"

namespace {

// The name by which a file is known to the loop guard: its absolute path.
std::string fileKey(const std::filesystem::path& path) {
  std::error_code ec;
  // An empty path stays empty, and if the absolute path cannot be made the path is used as given.
  // Normalizing works on the text alone: "a/../b" equals "b", but links are not resolved, so a
  // loop through differently named links is ended by kMaxIncludeDepth instead.
  const std::filesystem::path absolute = path.empty() ? path : std::filesystem::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

// add and include call each other: add walks one file's lines, and include calls add for a nested
// file, so its lines land in lines_ before the rest of the outer file. The reader and the errors
// are held by reference and must outlive the set.
class SourceSet {
 public:
  SourceSet(const SourceReader& reader, AsmErrors& errors) : reader_(reader), errors_(errors) {}

  void add(const std::string& name, const std::string& text) {
    // The index is taken before the name is pushed, so it is that name's place. A file included
    // twice gets two entries.
    const int file = static_cast<int>(errors_.files.size());
    errors_.files.push_back(name);
    chain_.push_back(fileKey(name));
    int number = 0;
    for (std::string& raw : sourceLines(text)) {
      // Leaving by break, not return, lets the chain_ entry be popped below. The including files
      // stop at this same test.
      if (errors_.full()) break;
      SourceLine line;
      AsmError error;
      bool notText = false;
      if (!splitLine(std::move(raw), file, ++number, line, error, notText)) {
        error.file = name;
        error.text = notText ? "" : line.text;
        errors_.add(error);
        if (notText) break;  // not a text file: its other lines would only repeat it
        continue;
      }
      if (!include(line)) lines_.push_back(std::move(line));
    }
    chain_.pop_back();
  }

  // Moves the lines out, so it is called once, after the outermost add.
  std::vector<SourceLine> take() { return std::move(lines_); }

 private:
  const SourceReader& reader_;
  AsmErrors& errors_;
  std::vector<SourceLine> lines_;
  std::vector<std::string> chain_;  // the files being read, outermost first
  int includes_ = 0;

  // An INCLUDE line: the file's lines take its place. False for other lines.
  bool include(SourceLine& line) {
    const std::string& body = line.body.text;
    // The word must end there or be followed by a blank: "INCLUDED" is left to be read as an
    // ordinary statement.
    if (upper(body.substr(0, 7)) != "INCLUDE" || (body.size() > 7 && !isBlank(body[7]))) return false;
    // The label goes in ahead of the file's lines, so it stands before the first of them.
    if (!line.label.text.empty()) {
      SourceLine labelOnly = line;
      labelOnly.body = {};
      lines_.push_back(labelOnly);
    }
    // The column skips the seven letters: a body at column 5 gives an operand text starting at 12,
    // which trimToken then moves past the blanks.
    const Token operand = trimToken({body.substr(7), line.body.column + 7});
    const std::string& q = operand.text;
    // Fewer than three characters cannot hold a name: this refuses "" and a lone quote.
    if (q.size() < 3 || q.front() != '"' || q.back() != '"') {
      errors_.add(errorAt(line, operand.column, "INCLUDE needs a file name in double quotes", errors_));
      return true;
    }
    const std::filesystem::path including = errors_.files[line.file];
    std::filesystem::path path = q.substr(1, q.size() - 2);
    // From "src/main.asm", "lib/a.asm" becomes "src/lib/a.asm".
    if (path.is_relative()) path = including.parent_path() / path;
    const std::string name = path.lexically_normal().string();
    const std::string key = fileKey(path);
    // Only files still being read are compared, so including one file twice in a row is allowed.
    for (const std::string& open : chain_)
      if (open == key) {
        errors_.add(errorAt(line, operand.column, "INCLUDE loop: " + name + " is already being read", errors_));
        return true;
      }
    if (++includes_ > kMaxIncludes) {
      errors_.add(errorAt(line, operand.column, format("more than %d INCLUDEs", kMaxIncludes), errors_));
      return true;
    }
    // The main source is in chain_ too, so a limit of 16 means it and at most 15 files nested
    // below it.
    if (static_cast<int>(chain_.size()) >= kMaxIncludeDepth) {
      errors_.add(errorAt(line, operand.column, "INCLUDE nested too deeply", errors_));
      return true;
    }
    std::string text, why;
    if (!reader_(name, text, why)) {
      errors_.add(errorAt(line, operand.column, name + ": " + why, errors_));
      return true;
    }
    add(name, text);
    return true;
  }
};

}  // namespace

void AsmErrors::add(AsmError error) {
  // Once the list is full, further errors are dropped silently, so callers may add without asking
  // first.
  if (!full()) list_.push_back(std::move(error));
}

// `why` must be empty on entry, since the test after the loop takes any text in it as a failure.
// `text` is assigned only on success.
bool readSourceFile(const std::string& path, std::string& text, std::string& why) {
  const int fd = openForReading(path, FileKinds::Regular, why);
  if (fd < 0) return false;
  std::string all;
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // Tested before appending, so a file of exactly kMaxSourceBytes still passes.
    if (all.size() + static_cast<size_t>(n) > kMaxSourceBytes) {
      why = "not a source (larger than 4 MB)";
      break;
    }
    all.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!why.empty()) return false;
  text = std::move(all);
  return true;
}

std::vector<SourceLine> readSources(const std::string& name, const std::string& text, const SourceReader& reader,
                                    AsmErrors& errors) {
  SourceSet set(reader, errors);
  set.add(name, text);
  return set.take();
}

AsmError errorAt(const SourceLine& line, int column, const std::string& message, const AsmErrors& errors) {
  AsmError e{line.number, column, message};
  // An index outside the list leaves the file name empty.
  if (line.file >= 0 && static_cast<size_t>(line.file) < errors.files.size()) e.file = errors.files[line.file];
  e.text = line.text;
  return e;
}
