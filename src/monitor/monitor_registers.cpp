// The registers as the monitor shows them (registers) and sets them (set).
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/machine.h"
#include "core/memory.h"
#include "core/number.h"
#include "core/register_file.h"
#include "core/system_area.h"
#include "core/text.h"
#include "core/x_register.h"
#include "monitor/monitor.h"
#include "monitor/monitor_args.h"

using namespace monitor_args;

namespace {

std::string numberRow(const int* t) { return tetradRowText(t); }

// B before A for the cell and then for cell + 1, so the cell given must have another one after it
// in memory.
std::string wordText(const Machine& m, int cell) {
  return format("%02d%02d %02d%02d", m.memB[cell], m.memA[cell], m.memB[cell + 1], m.memA[cell + 1]);
}

std::string lampText(int lamp) { return lamp == kLampLit ? "lit" : "dark"; }

}  // namespace

std::string registersText(Machine& m) {
  int x[16], y[16], z[16];
  getX(m, x);
  getY(m, y);
  for (int i = 0; i < 16; ++i) z[i] = m.memB[kCellZ + i];
  std::string out = "X  " + numberRow(x) + "\nY  " + numberRow(y) + "\nZ  " + numberRow(z) + "\n";
  // The C registers in use: neither all blank tetrads (15) nor all zero.
  std::string cs;
  for (int n = 0; n <= 165; ++n) {
    const RegisterAddress r = registerAddress(m, n);
    const int* plane = registerPlane(m, r);
    int t[16];
    bool blank = true, zero = true;
    for (int i = 0; i < 16; ++i) {
      // A block near the top of memory goes on at cell 0: with block 32760, tetrad 8 is read from
      // (32760 + 8) & 32767 = 0. set refuses such a register instead.
      t[i] = plane[(r.block + i) & 32767];
      blank = blank && t[i] == 15;
      zero = zero && t[i] == 0;
    }
    if (!blank && !zero) cs += format("C%-3d %s\n", n, numberRow(t).c_str());
  }
  out += cs;
  for (int row = 0; row < 2; ++row) {
    out += row == 0 ? "R" : "T";
    for (int k = 0; k < 16; ++k) {
      // A cell is one byte, B times 16 plus A, and the high byte comes first. R has its two bytes
      // in neighbouring cells, T in two separate rows; B and A of 1, 2 and then 3, 4 give 256 * 18
      // + 52 = 4660.
      const int v = row == 0 ? 256 * (16 * m.memB[kCellR + 2 * k] + m.memA[kCellR + 2 * k]) +
                                   16 * m.memB[kCellR + 2 * k + 1] + m.memA[kCellR + 2 * k + 1]
                             : 256 * (16 * m.memB[kCellTHigh + k] + m.memA[kCellTHigh + k]) +
                                   16 * m.memB[kCellTLow + k] + m.memA[kCellTLow + k];
      out += format(k == 8 ? "\n %02d=%05d" : " %02d=%05d", k, v);
    }
    out += "\n";
  }
  out += format("PC=%05d mode=%d running=%d  BP=%05d BD=%05d SP=%05d  PC word %s\n", m.PC, m.programMode,
                m.machineRunning, readAddressWord(m, kCellBP) & 32767, readAddressWord(m, kCellBD) & 32767,
                readAddressWord(m, kCellSP) & 32767, wordText(m, kCellPCWord).c_str());
  out += "lamps: tape " + lampText(m.tapeLamp) + ", overflow " + lampText(m.overflowLamp) + ", wait " +
         lampText(m.waitLamp) + "\n";
  return out;
}

namespace {

// A number as keyed on the panel: sign, digits with a point, an exponent
// after E: [+-]? (digits [.] digits? | . digits) ([eE] [+-]? 1 to 3 digits)?
bool isKeyedNumber(const std::string& s) {
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  auto take = [&](const char* any) {
    // strchr also finds the null that ends its set, so a null inside s has to be ruled out first,
    // or it would pass as a sign or a point.
    if (i < s.size() && s[i] != '\0' && std::strchr(any, s[i])) return ++i, true;
    return false;
  };
  take("+-");
  // At least one digit must stand on one side of the point: 5. and .5 pass, a lone point does not.
  if (digits() > 0) {
    if (take(".")) digits();
  } else if (!take(".") || digits() == 0) {
    return false;
  }
  if (take("eE")) {
    take("+-");
    const size_t n = digits();
    if (n < 1 || n > 3) return false;
  }
  return i == s.size();
}

bool readMachineNumber(const std::string& s, double& v) {
  if (s.size() > 40 || !isKeyedNumber(s)) return false;
  // strtod alone would also take hexadecimal, inf and nan; the form test before it keeps these
  // out. 1E999 has the right form but becomes infinite and is refused by isfinite.
  v = std::strtod(s.c_str(), nullptr);
  return std::isfinite(v);
}

bool readValue(const std::string& s, int max, int& v) {
  // Five digits at most keep stoi within int, 99999 being the largest. v is written even when it
  // is over max and the answer is false.
  if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  v = std::stoi(s);
  return v <= max;
}

// R, S or T with its number 0..15.
bool readFileRegister(const std::string& s, char& kind, int& n) {
  if (s.size() < 2 || s.size() > 3 || std::string("RST").find(s[0]) == std::string::npos) return false;
  // SP fails here, P being no digit, and so reaches the address registers in set.
  if (!readValue(s.substr(1), 15, n)) return false;
  kind = s[0];
  return true;
}

}  // namespace

// Tries the number registers, then R, S and T, then the address registers. A value is checked
// before its register is written, and rememberWatches comes after the write so that it sees the
// new contents.
std::string Monitor::set(const Args& args) {
  if (args.size() != 2) return error("set needs REGISTER VALUE");
  const std::string name = upper(args[0]);
  const std::string& value = args[1];
  int n = 0;
  char kind = 0;
  // The number registers: the value as a number is keyed.
  const bool numberRegister = name == "X" || name == "Y" || name == "Z" ||
                              (name.size() >= 2 && name[0] == 'C' && readValue(name.substr(1), 165, n));
  if (numberRegister) {
    double v = 0;
    if (!readMachineNumber(value, v)) return error("not a number: " + value + " (as keyed: -1.5E-3)");
    const int lamp = m_.overflowLamp;
    const Tetrads t = toMachineNumber(m_, v);
    if (m_.overflowLamp != lamp) {
      // The lamp is put back, so a refused value leaves it as it was before the conversion.
      m_.overflowLamp = lamp;
      return error(value + " is beyond the machine's numbers");
    }
    if (name == "X") {
      setX(m_, t.data());
    } else if (name == "Y") {
      setY(m_, t.data());
    } else {
      const RegisterAddress r = name == "Z" ? RegisterAddress{kCellZ, false} : registerAddress(m_, n);
      // Block 32752 is the last that fits, 32752 + 15 = 32767; the write below does not wrap.
      if (r.block + 15 > 32767) return error("the register lies outside memory");
      int* plane = name == "Z" ? m_.memB : registerPlane(m_, r);
      for (int i = 0; i < 16; ++i) plane[r.block + i] = t[static_cast<size_t>(i)];
      mirrored(m_, r.block, 16);
    }
    rememberWatches(m_, stops_);
    return name + "  " + numberRow(t.data()) + "\n";
  }
  int v = 0;
  if (readFileRegister(name, kind, n)) {
    const int max = kind == 'S' ? 255 : 65535;
    if (!readValue(value, max, v)) return error(format("%s takes 0..%d, not ", name.c_str(), max) + value);
    const int cell = kind == 'R' ? rCell(n) : kind == 'S' ? sCell(n) : 0;
    if (kind == 'R') writeWord(m_, cell, v), mirrored(m_, cell, 2);
    if (kind == 'S') writeByte(m_, cell, v), mirrored(m_, cell, 1);
    if (kind == 'T') {
      // 4660 becomes 18 in the high row and 52 in the low row, the cells registersText puts
      // together again.
      writeByte(m_, kCellTHigh + n, v >> 8);
      writeByte(m_, kCellTLow + n, v & 255);
      mirrored(m_, kCellTHigh + n, 1);
      mirrored(m_, kCellTLow + n, 1);
    }
    rememberWatches(m_, stops_);
    return format("%s=%05d\n", name.c_str(), v);
  }
  if (name == "PC" || name == "SP" || name == "BP" || name == "BD") {
    std::string why;
    if (name == "PC" && !address(value, v, why)) return error(why);
    if (name != "PC" && !readValue(value, 32767, v)) return error(name + " takes 0..32767, not " + value);
    if (name == "PC") {
      m_.PC = v;
    } else {
      // The address word keeps its sign bit.
      const int cell = name == "SP" ? kCellSP : name == "BP" ? kCellBP : kCellBD;
      // The old word is read for its sign before writeWord replaces it.
      writeWord(m_, cell, signedWord(v, negative(readWord(m_, cell))));
      mirrored(m_, cell, 2);
    }
    rememberWatches(m_, stops_);
    return format("%s=%05d\n", name.c_str(), v);
  }
  return error("set knows X, Y, Z, C0-C165, R0-R15, S0-S15, T0-T15, PC, SP, BP, BD, not " + args[0]);
}
