// The legend of the keyboard picture and the key map tell the same: the same
// option keys in the same order, the terminal's function keys, and each
// caption word for word in that key's entry of the key map.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "legend.h"

namespace {

struct Table {
  std::vector<std::string> keys;           // first column, in order
  std::map<std::string, std::string> row;  // the whole line of each key
};

// The table that follows the line starting with `after` in docs/keys.md.
Table tableAfter(const std::string& after) {
  std::ifstream f(D328_KEYS_MD);
  std::string line;
  Table t;
  bool found = false, inTable = false;
  while (std::getline(f, line)) {
    if (!found) {
      found = line.rfind(after, 0) == 0;
      continue;
    }
    if (line.rfind("|", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    std::string key = line.substr(1, line.find('|', 1) - 1);
    key = key.substr(key.find_first_not_of(' '));
    key = key.substr(0, key.find_last_not_of(' ') + 1);
    if (key == "Key" || key.rfind("---", 0) == 0) continue;
    t.keys.push_back(key);
    t.row[key] = line;
  }
  return t;
}

TEST(Legend, OptionKeysAreThoseOfTheKeyMapInItsOrder) {
  const Table options = tableAfter("## Option keys");
  std::vector<std::string> legend;
  for (const LegendItem& item : kLegendOptionKeys) legend.push_back(item.key);
  EXPECT_EQ(legend, options.keys);
  for (const LegendItem& item : kLegendOptionKeys)
    EXPECT_NE(options.row.at(item.key).find(item.caption), std::string::npos)
        << item.key << ": \"" << item.caption << "\" is not in " << options.row.at(item.key);
}

TEST(Legend, TerminalKeysAreTheFunctionAndLockKeysOfTheKeyMap) {
  const Table functions = tableAfter("Function keys");
  const Table locks = tableAfter("The terminal has its own locks");
  ASSERT_FALSE(functions.keys.empty());
  std::vector<std::string> legendFunctions;
  for (const LegendItem& item : kLegendTerminalKeys) {
    const bool isFunction = functions.row.count(item.key) > 0;
    ASSERT_TRUE(isFunction || locks.row.count(item.key)) << item.key << " is not in the key map";
    const std::string& row = isFunction ? functions.row.at(item.key) : locks.row.at(item.key);
    EXPECT_NE(row.find(item.caption), std::string::npos) << item.key << ": \"" << item.caption << "\" is not in " << row;
    if (isFunction) legendFunctions.push_back(item.key);
  }
  EXPECT_EQ(legendFunctions, functions.keys);
}

}  // namespace
