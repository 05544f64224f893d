#pragma once
// A machine with a tape: temporary tape files and the menu command that opens them.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/machine.h"
#include "core/memory.h"
#include "test_support.h"
#include "frontend/front_end.h"

// A fresh temporary directory, removed with everything in it.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "d328-tape-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name, const std::string& content) const {
    std::string p = (path / name).string();
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
};

inline std::string readFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tape text of a program record: header, one line per code, trailer.
inline std::string recordText(std::initializer_list<int> codes) {
  std::string s = "       \n       \n";
  for (int c : codes) s += "  " + std::to_string(c) + " \n";
  return s + "       \n       \n";
}

// Tape text of a LOADR block of 256 codes made by f(i).
template <class F>
std::string blockText(F f) {
  std::string s = "_______________\n";
  for (int i = 0; i < 256; ++i) s += "  " + std::to_string(f(i)) + " \n";
  return s + "_______________\n";
}

struct TapeMachine : TestMachine {
  TempDir dir;
  // Writes name with content and opens it as the tape through the menu command.
  std::string openTapeWith(const std::string& content, const std::string& name = "tape.txt") {
    std::string p = dir.file(name, content);
    host.files.push_back(p);
    openTape(m);
    return p;
  }
  void setCell(int a, int code) {
    m.memB[a] = code / 100;
    m.memA[a] = code % 100;
  }
  int cell(int a) const { return 100 * m.memB[a] + m.memA[a]; }
  void setBP(int v) { writeAddressWord(m, kCellBP, v, 0); }
  void setR(int n, int v) { writeAddressWord(m, 32512 + 2 * n, v, 0); }
};
