#pragma once
// Reading a program's source files: the main source and the files it names
// with INCLUDE "file" (relative to the including file), spliced in where
// they are named, with a guard against files that include themselves.
#include <functional>
#include <string>
#include <vector>

#include "asm/source_line.h"

// Reads a whole file; false with the system's reason.
using SourceReader = std::function<bool(const std::string& path, std::string& text, std::string& why)>;

// Sources are small; anything bigger is not one.
constexpr size_t kMaxSourceBytes = 4 << 20;
// How deep INCLUDEs may nest.
constexpr int kMaxIncludeDepth = 16;
// How many INCLUDEs a program may read in all (a file read twice counts twice).
constexpr int kMaxIncludes = 1000;

// Reads a file from the disk: at most kMaxSourceBytes, the reason from the
// system (strerror) when it cannot be read.
bool readSourceFile(const std::string& path, std::string& text, std::string& why);

// Collects errors up to a limit; `full` tells that no more are taken.
class AsmErrors {
 public:
  explicit AsmErrors(size_t limit) : limit_(limit) {}
  void add(AsmError error);
  bool full() const { return list_.size() >= limit_; }
  bool empty() const { return list_.empty(); }
  const std::vector<AsmError>& list() const { return list_; }
  // The names of the files, for errors given by file index.
  std::vector<std::string> files;

 private:
  size_t limit_;
  std::vector<AsmError> list_;
};

// Every line of the source named `name` with the text `text`, INCLUDE lines
// replaced by the lines of their files (a label on such a line is kept on a
// line of its own). The names of the files read go to errors.files; the
// lines' file indexes point there.
std::vector<SourceLine> readSources(const std::string& name, const std::string& text, const SourceReader& reader,
                                    AsmErrors& errors);

// The error at a line's column, with the line's file name and text.
AsmError errorAt(const SourceLine& line, int column, const std::string& message, const AsmErrors& errors);
