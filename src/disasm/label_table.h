#pragma once
// A program's labels, as `d328-asm --symbols` writes them: one label a line,
// its name and its address ("loop 00011"). The monitor reads them so that an
// address may be written as a label (`loop`, `loop+2`) and its lines name the
// label an address belongs to.
#include <map>
#include <optional>
#include <string>

class LabelTable {
 public:
  // Reads the lines of a label file; false with what is wrong (the line and
  // why), and then the table is unchanged. Blank lines and lines starting
  // with ';' are passed over.
  bool read(const std::string& text, std::string& why);
  // The address of a label; nothing when there is no such label.
  std::optional<int> address(const std::string& name) const;
  // How an address is named: "loop" at the label, "loop+2" after it (up to
  // kReach cells past the nearest label at or below it); "" when none.
  std::string nameOf(int address) const;
  bool empty() const { return byName_.empty(); }
  size_t size() const { return byName_.size(); }

  static constexpr int kReach = 255;
  // A file holds at most this many labels (a safe bound on what is read).
  static constexpr size_t kMaxLabels = 32768;

 private:
  std::map<std::string, int> byName_;
  std::map<int, std::string> byAddress_;  // the first name read for each address
};

// A label name: letters, digits, '_' and '.', not starting with a digit.
bool isLabelName(const std::string& text);

// Reads a label file into table; false with why (the table then unchanged).
bool readLabelFile(const std::string& path, LabelTable& table, std::string& why);
