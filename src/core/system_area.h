#pragma once
// The memory map of the D3-28: the program area below 32512 and the system
// area 32512..32767 (0x7F00..0x7FFF), where the machine keeps its registers.
// Every cell the emulator reads or writes by its own address is named here.
//
//   0 .. 32511   program area (label searches, walks and tape loads stop below 32512)
//     3, 4, 8    interrupt vectors: printer, keyboard, OP (one byte each: the new PC)
//     32000      tables T (32000..32255) and F (32256..32511); SP starts at 32000
//
//   cell    0x..  contents                                      tetrads
//   32512  7F00  R0..R15: word Rn at 32512 + 2n                  +----+----+
//   32520  7F08  RR: X packed into R4..R7 (MOV X,RR)         | B  | A  |  one cell:
//   32528  7F10  S0..S15: byte Sn at 32528 + n (bytes of R8..R15) +----+----+  memB, memA
//   32532  7F14  page map request  B:P3 A:P2 | B:P1 A:P0
//   32538  7F1A  SP, the stack pointer (address word)
//   32540  7F1C  interrupt state   B: 2*N + 8*entry   A: level 0/2/4
//   32541  7F1D  interrupt requests B>=8 keyboard     A&2 printer      (M)
//   32542  7F1E  PC word = R15: PC with programMode as its flag bit
//   32544  7F20  T0..T15 high bytes (T0 gets the PC word of an OP; T1 the page map)
//   32560  7F30  T0..T15 low bytes
//   32608  7F60  copy of 32512..32543 made by the keyboard interrupt
//   32640  7F80  copy of 32512..32543 made by the printer interrupt
//   32672  7FA0  BP, the program base (address word)
//   32674  7FA2  BD, the base of the numbered C registers (address word)
//   32680  7FA8  BP, BD saved by the keyboard interrupt
//   32684  7FAC  BP, BD saved by the printer interrupt
//   32704  7FC0  Z: memB of 32704..32719
//   32726  7FD6  memB = 1 when an OP is recorded (0 after a reset)
//   32727  7FD7  memB = 7 after a reset
//   32752  7FF0  X: memA of 32752..32767,  Y: memB of the same cells
//
// An address word is two cells read as four tetrads t3 t2 t1 t0; the weight-8
// bit of t3 is a flag, the rest a 15-bit address:
//
//   cell a          cell a + 1
//   +------+----+   +----+----+
//   |F| t3 | t2 |   | t1 | t0 |    address = 4096 t3 + 256 t2 + 16 t1 + t0
//   +------+----+   +----+----+

// Program area.
constexpr int kSystemAreaStart = 32512;           // first cell of the system area
constexpr int kProgramAreaEnd = kSystemAreaStart - 1;  // 32511: last cell of the program area
constexpr int kTableT = 32000;                    // jump table T; SP after a reset
constexpr int kTableF = 32256;                    // jump table F (its first word is the TRAP vector)

// Interrupt vectors in low memory (one byte each).
constexpr int kCellPrinterVector = 3;
constexpr int kCellKeyboardVector = 4;
constexpr int kCellOpVector = 8;

// The register file.
constexpr int kCellR = kSystemAreaStart;  // R0..R15, two cells each
constexpr int kRegisterCells = 32;        // R0..R15 = cells 32512..32543
constexpr int kCellRR = 32520;            // RR: X packed into the eight cells of R4..R7
constexpr int kCellS = 32528;             // S0..S15
constexpr int kCellPageMapRequest = 32532;
constexpr int kCellSP = 32538;
constexpr int kCellIntState = 32540;
constexpr int kCellIntRequest = 32541;
constexpr int kCellPCWord = 32542;  // R15
constexpr int kCellTHigh = 32544;   // T0..T15 high bytes
constexpr int kCellTLow = 32560;    // T0..T15 low bytes
constexpr int kCellT1High = kCellTHigh + 1;
constexpr int kCellT1Low = kCellTLow + 1;

// Interrupt save areas: registers R0..R15, then BP and BD.
constexpr int kKeyboardSaveArea = 32608;
constexpr int kPrinterSaveArea = 32640;
constexpr int kKeyboardSavedBPBD = 32680;
constexpr int kPrinterSavedBPBD = 32684;
// The interrupt state cell as saved by the printer interrupt (32668).
constexpr int kCellPrinterSavedIntState = kPrinterSaveArea + (kCellIntState - kCellR);

// Bases.
constexpr int kCellBP = 32672;
constexpr int kCellBD = 32674;

// Number registers.
constexpr int kCellZ = 32704;
constexpr int kCellOpRecorded = 32726;  // memB = 1 once an OP is recorded
constexpr int kCellResetSeven = 32727;  // memB = 7 after a reset
constexpr int kCellXY = 32752;          // X in memA, Y in memB of 32752..32767

// Interrupt levels (the low tetrad of the interrupt state).
constexpr int kKeyboardLevel = 2;
constexpr int kPrinterLevel = 4;
