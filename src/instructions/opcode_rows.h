/*
 * Each instruction code is tied here to its printed text, its handler and its flags in a constant
 * table, and a small template picks the array of a target table that a row belongs to. A builder
 * walks kOpRows, asks groupTable for the array and writes the entries first..last, as build() in
 * opcode_forms.cpp does; entryIn later finds the same entry from the tetrads. No code stands in
 * two rows, so the order of the rows does not affect the result. Readers take the number of rows
 * from the array itself, so a new row needs no count changed elsewhere.
 */
#pragma once
// The opcode map of the D3-28 as data: one row per code or range of codes,
// giving the listing text, the handler and the dispatcher's flags. Every code
// of every group is listed, except 4/12 and 4/13 of the main table, which
// select the two groups. The forms (opcode_forms.cpp) read the rows while
// compiling only, so what includes the forms alone carries no handler; the
// machine's table (opcodes.cpp) takes the handlers from the same rows.
#include "instructions/handlers.h"
#include "instructions/opcodes.h"

namespace opcode_rows {

// Belongs on a row whose handler leaves PC at its final value: op::jmtt stores the word from table
// T in PC, and its row carries the flag. Writing PC is not the whole test, however. op::movRPreDec
// sets PC to v - 1 when Ra is R15, yet the row of 0xAC has flags 0, so that value is not declared
// final. Changing how a handler treats PC therefore means checking this flag in its row as well.
constexpr uint8_t OWN = OP_OWN_PC;
// Independent of OWN: RTS has both, GR has OWN alone, and BSA R%b,@R%a has J alone. It cannot be
// worked out from the listing text either. E, NEG X, POINT and CLR X carry it without naming a
// target address, while BGE Y,X %3 and BKEY %f show a target and have flags 0. Take the flag from
// the row, and do not set or drop it because an instruction looks like a branch.
constexpr uint8_t J = OP_JUMP;
// Used in this table only together with OWN, on the twelve codes 0xF2, 0xF3 and 0xF6..0xFF. The
// neighbours 0xF0, 0xF1, 0xF4 and 0xF5 have OWN alone, so the flag does not cover the whole 0xF0
// block. As the notice comes before the instruction's work, it has to be known from the entry's
// flags and cannot wait for the handler.
constexpr uint8_t VA = OP_VA_NOTICE;

// Names one of the three arrays of a table shaped like OpForms; the values 0, 1 and 2 are not
// tetrads. The array fixes what a row's code consists of. In group 4/13 it is B2 alone, and A2
// remains an operand: the bytes 4 13, 5 3 select entry 5, "MOV R%a,BD ", listed with R03. In group
// 4/12 A2 is part of the code, so a row that takes A2 as an operand, such as SWA R%a, has to span
// sixteen codes.
enum OpGroup : uint8_t { kMain, kGroup12, kGroup13 };

// Codes first..last of one group: 16 B1 + A1 in the main table, 16 B2 + A2 in
// group 4/12, B2 in group 4/13.
struct OpRow {
  // Without the group a code is ambiguous, since the three number ranges overlap. Code 12 in kMain
  // is the single byte 0 12, a JSM; in kGroup12 it is the second byte 0 12 after 4 12, MOV
  // Y,(R%a); in kGroup13 it is B2 = 12 after 4 13, MOVH X,R%a. It also sets the highest code the
  // row may use: 255 for kMain and kGroup12, 15 for kGroup13.
  OpGroup group;
  // Both ends are included, and a single code has first equal to last. Values must fit 0..255,
  // because the forms narrow them to uint8_t; the loop there counts in an int, as an 8-bit counter
  // would wrap after 255 and never pass a last of 0xFF. A range gives all its codes the same text,
  // handler and flags, so one difference is enough to split it: SUB #10,E at 0x40 stands apart
  // from 0x41..0x49 only because A2 = 0 is printed as 10.
  int first, last;
  // Must not be null, as deriveMnemonic reads it character by character. The forms keep the
  // pointer and do not copy the text, so it has to outlive them, as a string literal does. Blanks
  // matter: one before a field ends the mnemonic, so "BBI%c %d,@R%a %4" gives BBIC, while "ADD
  // R%b,@R%a" gives "ADD R,@R". Editing a text can thus change the name derived from it. Mnemonics
  // are not unique: 0xB4 and 0xB5 both yield "MOV R,R", so a name alone does not determine a code.
  const char* text;
  // Null in some rows, for instance MARK and 0xC1 of group 4/12, so a handler taken straight from
  // a row cannot be called without a check. The text does not tell which rows these are: 0xF1 of
  // group 4/12 also reads "Unsupported command" but names op::unknownCommand. One handler may
  // serve several codes, as op::movRR does for 0xB4 and 0xB5, whose texts show the operands in
  // opposite order. The row passes no operands; handlers such as op::jmtt get only the Machine and
  // use its tetrads B2 and A2.
  Handler handler;
  // A bitwise OR of OWN, J and VA that applies to every code of the row. RTS has OWN | J = 1 + 2 =
  // 3, and INPSV has OWN | VA = 1 + 4 = 5. The OR yields an int, which the braces accept for a
  // uint8_t only because it is a constant that fits, so a flag above 128 would need a wider type
  // here, in OpFlags and in the forms. Zero means that none of the three special treatments
  // applies.
  uint8_t flags;
};

// clang-format off
constexpr OpRow kOpRows[] = {
    // group   first last  listing text             handler             flags
    {kMain,    0x00, 0x3F, "JSM %B%A ",             op::jsm,            OWN},

    {kMain,    0x40, 0x40, "ADD X,C%n",             op::addXC,          0},
    {kMain,    0x41, 0x41, "SUB X,C%n",             op::subXC,          0},
    {kMain,    0x42, 0x42, "MUL X,C%n",             op::mulXC,          0},
    {kMain,    0x43, 0x43, "DIV X,C%n",             op::divXC,          0},
    {kMain,    0x44, 0x44, "MOV X,C%n",             op::movXC,          0},
    {kMain,    0x45, 0x45, "MOV C%n,X ",            op::movCX,          0},
    {kMain,    0x46, 0x46, "SWA X,C%n",             op::swaXC,          0},
    {kMain,    0x47, 0x47, "JMM %b%a  ",            op::jmm,            OWN | J},
    {kMain,    0x48, 0x48, "MARK %b%a  ",           nullptr,            0},
    {kMain,    0x49, 0x49, "GR %b%a  ",             op::gr,             OWN},
    {kMain,    0x4A, 0x4A, "GR %b%a  ",             op::gr,             OWN},
    {kMain,    0x4B, 0x4B, "PRINT %b%a  ",          op::print,          0},
    {kMain,    0x4E, 0x4E, "MOV Y,C%n",             op::movYC,          0},
    {kMain,    0x4F, 0x4F, "MOV C%n,Y ",            op::movCY,          0},

    {kMain,    0x50, 0x50, "ADD X,@Y ",             op::addXAtY,        0},
    {kMain,    0x51, 0x51, "SUB X,@Y ",             op::subXAtY,        0},
    {kMain,    0x52, 0x52, "MUL X,@Y ",             op::mulXAtY,        0},
    {kMain,    0x53, 0x53, "DIV X,@Y ",             op::divXAtY,        0},
    {kMain,    0x54, 0x54, "MOV X,@Y ",             op::movXAtY,        0},
    {kMain,    0x55, 0x55, "MOV @Y,X ",             op::movAtYX,        0},
    {kMain,    0x56, 0x56, "SWA X,@Y ",             op::swaXAtY,        0},
    {kMain,    0x57, 0x57, "BGE Y,X %3",            op::bgeYX,          0},
    {kMain,    0x58, 0x58, "BLT Y,X %3",            op::bltYX,          0},
    {kMain,    0x59, 0x59, "BEQ Y,X %3",            op::beqYX,          0},
    {kMain,    0x5A, 0x5A, "BPER %3",               op::bper,           OWN | J},
    {kMain,    0x5B, 0x5B, "RTS ",                  op::rts,            OWN | J},
    {kMain,    0x5C, 0x5C, "END ",                  op::end,            OWN},
    {kMain,    0x5D, 0x5D, "LOADP ",                op::loadp,          OWN},
    {kMain,    0x5E, 0x5E, "GO ",                   op::go,             OWN},
    {kMain,    0x5F, 0x5F, "STOP ",                 op::stop,           OWN},

    {kMain,    0x60, 0x60, "ADD X,Y ",              op::addXY,          0},
    {kMain,    0x61, 0x61, "SUB X,Y ",              op::subXY,          0},
    {kMain,    0x62, 0x62, "MUL X,Y ",              op::mulXY,          0},
    {kMain,    0x63, 0x63, "DIV X,Y ",              op::divXY,          0},
    {kMain,    0x64, 0x64, "MOV X,Y ",              op::movXY,          0},
    {kMain,    0x65, 0x65, "MOV Y,X ",              op::movYX,          0},
    {kMain,    0x66, 0x66, "SWA X,Y ",              op::swaXY,          0},
    {kMain,    0x67, 0x67, "ABS X ",                op::absX,           0},
    {kMain,    0x68, 0x68, "INT ",                  op::intX,           0},
    {kMain,    0x69, 0x69, "PI ",                   op::pi,             0},
    {kMain,    0x6A, 0x6A, "LGT ",                  op::lgt,            0},
    {kMain,    0x6B, 0x6B, "LOG ",                  op::log,            0},
    {kMain,    0x6C, 0x6C, "SQR ",                  op::sqr,            0},
    {kMain,    0x6D, 0x6D, "EXT ",                  op::ext,            0},
    {kMain,    0x6E, 0x6E, "EXP ",                  op::exp,            0},
    {kMain,    0x6F, 0x6F, "INV ",                  op::inv,            0},

    {kMain,    0x70, 0x79, "DIG %D",                op::dig,            0},
    {kMain,    0x7A, 0x7A, "E    ",                 op::enterE,         J},
    {kMain,    0x7B, 0x7B, "NEG X ",                op::negX,           J},
    {kMain,    0x7C, 0x7C, "POINT ",                op::point,          J},
    {kMain,    0x7D, 0x7D, "QRT ",                  op::qrt,            0},
    {kMain,    0x7E, 0x7E, "RES ",                  op::res,            0},
    {kMain,    0x7F, 0x7F, "CLR X ",                op::clrX,           J},

    {kMain,    0x80, 0x80, "RAD ",                  op::rad,            0},
    {kMain,    0x81, 0x81, "DEG ",                  op::deg,            0},
    {kMain,    0x82, 0x82, "SIN ",                  op::sin,            0},
    {kMain,    0x83, 0x83, "COS ",                  op::cos,            0},
    {kMain,    0x84, 0x84, "TAN ",                  op::tan,            0},
    {kMain,    0x85, 0x85, "ASN ",                  op::asn,            0},
    {kMain,    0x86, 0x86, "ACS ",                  op::acs,            0},
    {kMain,    0x87, 0x87, "ATN ",                  op::atn,            0},
    {kMain,    0x88, 0x88, "CAP ",                  op::cap,            0},
    {kMain,    0x89, 0x89, "POC ",                  op::poc,            0},
    {kMain,    0x8A, 0x8A, "HSN ",                  op::hsn,            0},
    {kMain,    0x8B, 0x8B, "HCS ",                  op::hcs,            0},
    {kMain,    0x8C, 0x8C, "HTN ",                  op::htn,            0},
    {kMain,    0x8D, 0x8D, "AHS ",                  op::ahs,            0},
    {kMain,    0x8E, 0x8E, "AHC ",                  op::ahc,            0},
    {kMain,    0x8F, 0x8F, "AHT ",                  op::aht,            0},

    {kMain,    0x90, 0x90, "ADD R%b,@R%a",          op::addRAtR,        0},
    {kMain,    0x91, 0x91, "SUB R%b,@R%a",          op::subRAtR,        0},
    {kMain,    0x92, 0x92, "MUL R%b,@R%a",          op::mulRAtR,        0},
    {kMain,    0x93, 0x93, "BSAZ @R%a %s",          op::bsazAtR,        OWN | J},
    {kMain,    0x94, 0x94, "MOV R%b,@R%a",          op::movRAtR,        0},
    {kMain,    0x95, 0x95, "MOV @R%a,R%b",          op::movAtRR,        0},
    {kMain,    0x96, 0x96, "SWA R%b,@R%a",          op::swaRAtR,        0},
    {kMain,    0x97, 0x97, "BSA R%b,@R%a %4",       op::bsaRAtR,        J},
    {kMain,    0x98, 0x98, "AND S%b,@R%a",          op::andSAtR,        0},
    {kMain,    0x99, 0x99, "XOR S%b,@R%a",          op::xorSAtR,        0},
    {kMain,    0x9A, 0x9A, "COM @R%a",              op::comAtR,         0},
    {kMain,    0x9B, 0x9B, "OR S%b,@R%a",           op::orSAtR,         0},
    {kMain,    0x9C, 0x9C, "MOV S%b,@R%a",          op::movSAtR,        0},
    {kMain,    0x9D, 0x9D, "MOV @R%a,S%b",          op::movAtRS,        0},
    {kMain,    0x9E, 0x9E, "SWA S%b,@R%a",          op::swaSAtR,        0},
    {kMain,    0x9F, 0x9F, "BSA S%b,@R%a %4",       op::bsaSAtR,        J},

    {kMain,    0xA0, 0xA0, "ADD #%b,R%a",           op::addImmR,        0},
    {kMain,    0xA1, 0xA1, "SUB #%b,R%a",           op::subImmR,        0},
    {kMain,    0xA2, 0xA2, "BHIS S%b,S%a %4",       op::bhisSS,         J},
    {kMain,    0xA3, 0xA3, "ATOI %b%a  ",           op::atoi,           0},
    {kMain,    0xA4, 0xA4, "NSN %b%a  ",            op::nsn,            0},
    {kMain,    0xA5, 0xA5, "NSS %b%a  ",            op::nss,            0},
    {kMain,    0xA6, 0xA6, "ANS S%b,S%a",           op::ansSS,          0},
    {kMain,    0xA7, 0xA7, "PRIOR S%b,R%a",         op::priorSR,        0},
    {kMain,    0xA8, 0xA8, "BNS #%b%a,S1 %4",       op::bnsS1,          J},
    {kMain,    0xA9, 0xA9, "BNS #%b%a,S3 %4",       op::bnsS3,          J},
    {kMain,    0xAA, 0xAA, "JMTT %b%a  ",           op::jmtt,           OWN | J},
    {kMain,    0xAB, 0xAB, "JMTF %b%a  ",           op::jmtf,           OWN | J},
    {kMain,    0xAC, 0xAC, "MOV R%b,-(R%a) ",       op::movRPreDec,     0},
    {kMain,    0xAD, 0xAD, "JSTT %b%a  ",           op::jstt,           OWN | J},
    {kMain,    0xAE, 0xAE, "JSTF %b%a  ",           op::jstf,           OWN | J},
    {kMain,    0xAF, 0xAF, "MOV (R%a)+,R%b",        op::movPostIncR,    0},

    {kMain,    0xB0, 0xB0, "ADD R%b,R%a",           op::addRR,          0},
    {kMain,    0xB1, 0xB1, "SUB R%b,R%a",           op::subRR,          0},
    {kMain,    0xB2, 0xB2, "MUL R%b,R%a",           op::mulRR,          0},
    {kMain,    0xB3, 0xB3, "BSAZ R%a %s",           op::bsazR,          OWN | J},
    {kMain,    0xB4, 0xB4, "MOV R%b,R%a",           op::movRR,          0},
    {kMain,    0xB5, 0xB5, "MOV R%a,R%b",           op::movRR,          0},
    {kMain,    0xB6, 0xB6, "SWA R%b,R%a",           op::swaRR,          0},
    {kMain,    0xB7, 0xB7, "BSA R%b,R%a %4",        op::bsaRR,          J},
    {kMain,    0xB8, 0xB8, "AND S%b,S%a",           op::andSS,          0},
    {kMain,    0xB9, 0xB9, "XOR S%b,S%a",           op::xorSS,          0},
    {kMain,    0xBA, 0xBA, "COM S%a",               op::comS,           0},
    {kMain,    0xBB, 0xBB, "OR S%b,S%a",            op::orSS,           0},
    {kMain,    0xBC, 0xBC, "MOV S%b,S%a",           op::movSS,          0},
    {kMain,    0xBD, 0xBD, "MOV S%a,S%b",           op::movSS,          0},
    {kMain,    0xBE, 0xBE, "SWA S%b,S%a",           op::swaSS,          0},
    {kMain,    0xBF, 0xBF, "BSA S%b,S%a %4",        op::bsaSS,          J},

    {kMain,    0xC0, 0xC0, "REW ",                  op::rew,            0},
    {kMain,    0xC1, 0xC1, "VERX ",                 op::verx,           0},
    {kMain,    0xC2, 0xC2, "LOADX ",                op::loadx,          0},
    {kMain,    0xC3, 0xC3, "SAVEX ",                op::savex,          0},
    {kMain,    0xC4, 0xC4, "BSA Y,X %3",            op::bsaYX,          J},
    {kMain,    0xC5, 0xC5, "TRAP ",                 op::trap,           OWN},
    {kMain,    0xC6, 0xC6, "MOV X,RR ",             op::movXRR,         0},
    {kMain,    0xC7, 0xC7, "MOV RR,X ",             op::movRRX,         0},
    {kMain,    0xC8, 0xC8, "WAIT ",                 op::wait,           OWN},
    {kMain,    0xC9, 0xC9, "NORM ",                 op::norm,           0},
    {kMain,    0xCA, 0xCA, "RTII ",                 op::rtii,           OWN | J},
    {kMain,    0xCB, 0xCB, "RTI ",                  op::rti,            OWN | J},
    {kMain,    0xCC, 0xCC, "RTSI ",                 op::rtsi,           0},
    {kMain,    0xCD, 0xCD, "JMP @X ",               op::jmpAtX,         OWN | J},
    {kMain,    0xCE, 0xCE, "MOV Y,Z ",              op::movYZ,          0},
    {kMain,    0xCF, 0xCF, "MOV Z,Y ",              op::movZY,          0},

    {kMain,    0xD0, 0xDF, "MOV #%b%a,S%A",         op::movImmS,        0},

    {kMain,    0xE0, 0xE0, "INPO %b%a  ",           op::inpo,           OWN},
    {kMain,    0xE1, 0xE1, "OUTO %b%a  ",           op::outo,           OWN},
    {kMain,    0xE2, 0xE2, "BR %r",                 op::brBack,         OWN | J},
    {kMain,    0xE3, 0xE3, "BR %f",                 op::brFwd,          OWN | J},
    {kMain,    0xE4, 0xE4, "VERR %b%a  ",           op::verr,           0},
    {kMain,    0xE5, 0xE5, "VEX %b%a  ",            op::vex,            0},
    {kMain,    0xE6, 0xE6, "PRINT #%b%a  ",         op::printImm,       0},
    {kMain,    0xE7, 0xE7, "BEV @R%a %s",           op::bevAtR,         OWN | J},
    {kMain,    0xE8, 0xE8, "SOBZ R%a %s",           op::sobz,           OWN | J},
    {kMain,    0xE9, 0xE9, "ABGE R%b,R%a %4",       op::abge,           OWN | J},
    {kMain,    0xEA, 0xEA, "BGE R%b,R%a %4",        op::bgeRR,          OWN | J},
    {kMain,    0xEB, 0xEB, "BKEY %f",               op::bkey,           0},
    {kMain,    0xEC, 0xEC, "MOV R%b,T%a",           op::movRT,          0},
    {kMain,    0xED, 0xED, "MOV T%b,R%a",           op::movTR,          0},
    {kMain,    0xEE, 0xEE, "BMER %f",               op::bmer,           OWN | J},
    {kMain,    0xEF, 0xEF, "BBI%c %d,@R%a %4",      op::bbic,           J},

    {kMain,    0xF0, 0xF0, "INPS %b%a  ",           op::inps,           OWN},
    {kMain,    0xF1, 0xF1, "OUTS %b%a  ",           op::outs,           OWN},
    {kMain,    0xF2, 0xF2, "INPSV %b%a  ",          op::inpsv,          OWN | VA},
    {kMain,    0xF3, 0xF3, "OUTSV %b%a  ",          op::outsv,          OWN | VA},
    {kMain,    0xF4, 0xF4, "INPR %b%a  ",           op::inpr,           OWN},
    {kMain,    0xF5, 0xF5, "OUTR %b%a  ",           op::outr,           OWN},
    {kMain,    0xF6, 0xF6, "INPRV %b%a  ",          op::inprv,          OWN | VA},
    {kMain,    0xF7, 0xF7, "OUTRV %b%a  ",          op::outrv,          OWN | VA},
    {kMain,    0xF8, 0xF8, "INPAS %b%a  ",          op::inpas,          OWN | VA},
    {kMain,    0xF9, 0xF9, "OUTAS %b%a  ",          op::outas,          OWN | VA},
    {kMain,    0xFA, 0xFA, "INPASV %b%a  ",         op::inpasv,         OWN | VA},
    {kMain,    0xFB, 0xFB, "OUTASV %b%a  ",         op::outasv,         OWN | VA},
    {kMain,    0xFC, 0xFC, "INPAR %b%a  ",          op::inpar,          OWN | VA},
    {kMain,    0xFD, 0xFD, "OUTAR %b%a  ",          op::outar,          OWN | VA},
    {kMain,    0xFE, 0xFE, "INPARV %b%a  ",         op::inparv,         OWN | VA},
    {kMain,    0xFF, 0xFF, "OUTARV %b%a  ",         op::outarv,         OWN | VA},

    {kGroup12, 0x00, 0x0F, "MOV Y,(R%a)  ",         op::movYPR,         0},

    {kGroup12, 0x10, 0x1F, "MOV (R%a),Y  ",         op::movPRY,         0},

    {kGroup12, 0x20, 0x2F, "MOV X,(R%a)  ",         op::movXPR,         0},

    {kGroup12, 0x30, 0x3F, "MOV (R%a),X  ",         op::movPRX,         0},

    {kGroup12, 0x40, 0x40, "SUB #10,E ",            op::subImmE,        0},
    {kGroup12, 0x41, 0x49, "SUB #%a,E ",            op::subImmE,        0},
    {kGroup12, 0x4A, 0x4A, "BPL Y %4",              op::bplY,           J},
    {kGroup12, 0x4B, 0x4B, "BEQZ Y %4",             op::beqzY,          J},
    {kGroup12, 0x4C, 0x4F, "Unsupported command ",  nullptr,            0},

    {kGroup12, 0x50, 0x59, "Unsupported command ",  nullptr,            0},
    {kGroup12, 0x5A, 0x5A, "BMI Y %4",              op::bmiY,           J},
    {kGroup12, 0x5B, 0x5B, "BNEZ Y %4",             op::bnezY,          J},
    {kGroup12, 0x5C, 0x5D, "SPCMD %b%a  ",          nullptr,            0},
    {kGroup12, 0x5E, 0x5F, "SPCMD %b%a  ",          op::spcmd,          0},

    {kGroup12, 0x60, 0x69, "Unsupported command ",  nullptr,            0},
    {kGroup12, 0x6A, 0x6A, "BPL X %4",              op::bplX,           J},
    {kGroup12, 0x6B, 0x6B, "BEQZ X %4",             op::beqzX,          J},
    {kGroup12, 0x6C, 0x6E, "SPCMD %b%a  ",          nullptr,            0},
    {kGroup12, 0x6F, 0x6F, "PAUSE ",                op::pause,          OWN},

    {kGroup12, 0x70, 0x70, "ADD #10,E ",            op::addImmE,        0},
    {kGroup12, 0x71, 0x79, "ADD #%a,E ",            op::addImmE,        0},
    {kGroup12, 0x7A, 0x7A, "BMI X %4",              op::bmiX,           J},
    {kGroup12, 0x7B, 0x7B, "BNEZ X %4",             op::bnezX,          J},
    {kGroup12, 0x7C, 0x7C, "RTSGO ",                op::rtsgo,          OWN | J},
    {kGroup12, 0x7D, 0x7D, "SPCMD %b%a  ",          nullptr,            0},
    {kGroup12, 0x7E, 0x7E, "MOV X,N ",              op::movXN,          0},
    {kGroup12, 0x7F, 0x7F, "SPCMD %b%a  ",          nullptr,            0},

    {kGroup12, 0x80, 0x8F, "SWA R%a",               op::swaR,           0},

    {kGroup12, 0x90, 0x9F, "SWA S%a",               op::swaS,           0},

    {kGroup12, 0xA0, 0xAF, "LOADR %a",              op::loadr,          0},

    {kGroup12, 0xB0, 0xBF, "SAVER %a",              op::saver,          0},

    {kGroup12, 0xC0, 0xC0, "STTAP ",                op::sttap,          0},
    {kGroup12, 0xC1, 0xC1, "Unsupported command  ", nullptr,            0},
    {kGroup12, 0xC2, 0xC2, "LAMP ",                 op::lamp,           0},
    {kGroup12, 0xC3, 0xC3, "TRTAP ",                op::trtap,          0},
    {kGroup12, 0xC4, 0xC4, "SAVC ",                 op::savc,           0},
    {kGroup12, 0xC5, 0xC5, "CLDRS ",                op::cldrs,          0},
    {kGroup12, 0xC6, 0xC6, "SNCS ",                 op::sncs,           0},
    {kGroup12, 0xC7, 0xC7, "INFS ",                 op::infs,           0},
    {kGroup12, 0xC8, 0xC8, "Unsupported command  ", nullptr,            0},
    {kGroup12, 0xC9, 0xC9, "FORW ",                 op::forw,           0},
    {kGroup12, 0xCA, 0xCA, "SMER ",                 op::smer,           0},
    {kGroup12, 0xCB, 0xCB, "ELMG ",                 op::elmg,           0},
    {kGroup12, 0xCC, 0xCC, "SAVS ",                 op::savs,           0},
    {kGroup12, 0xCD, 0xCD, "CRFS ",                 op::crfs,           0},
    {kGroup12, 0xCE, 0xCE, "Unsupported command  ", nullptr,            0},
    {kGroup12, 0xCF, 0xCF, "Unsupported command  ", nullptr,            0},

    {kGroup12, 0xD0, 0xDF, "Unsupported command  ", nullptr,            0},

    {kGroup12, 0xE0, 0xE0, "LNCN ",                 op::lncn,           0},
    {kGroup12, 0xE1, 0xE1, "Unsupported command  ", nullptr,            0},
    {kGroup12, 0xE2, 0xE2, "PAUSER ",               op::pauser,         0},
    {kGroup12, 0xE3, 0xE3, "WTRT ",                 op::wtrt,           0},
    {kGroup12, 0xE4, 0xE4, "INPOWC ",               op::inpowc,         OWN},
    {kGroup12, 0xE5, 0xE5, "OUTOWC ",               op::outowc,         0},
    {kGroup12, 0xE6, 0xE6, "INPOWS ",               op::inpows,         OWN},
    {kGroup12, 0xE7, 0xE7, "OUTOWS ",               op::outows,         0},
    {kGroup12, 0xE8, 0xEF, "SETPER ",               op::setper,         0},

    {kGroup12, 0xF0, 0xF0, "ADDBL ",                op::addbl,          0},
    {kGroup12, 0xF1, 0xF1, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xF2, 0xF2, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xF3, 0xF3, "DIVR ",                 op::divr,           0},
    {kGroup12, 0xF4, 0xF4, "MOVBL ",                op::movbl,          0},
    {kGroup12, 0xF5, 0xF5, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xF6, 0xF6, "ONSEGM ",               op::onsegm,         0},
    {kGroup12, 0xF7, 0xF7, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xF8, 0xF8, "ADDBR ",                op::addbr,          0},
    {kGroup12, 0xF9, 0xF9, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xFA, 0xFA, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xFB, 0xFB, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xFC, 0xFC, "MOVBR ",                op::movbr,          0},
    {kGroup12, 0xFD, 0xFD, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xFE, 0xFE, "Unsupported command  ", op::unknownCommand, 0},
    {kGroup12, 0xFF, 0xFF, "Unsupported command  ", op::unknownCommand, 0},

    {kGroup13,    0,    0, "JMP @R%a",              op::jmpAtR,         OWN},
    {kGroup13,    1,    1, "JSR @R%a",              op::jsrAtR,         OWN},
    {kGroup13,    2,    2, "CMD R%a",               op::cmdR,           OWN},
    {kGroup13,    3,    3, "MOV R%a,X ",            op::movRX,          0},
    {kGroup13,    4,    4, "MOVD R%a,X ",           op::movdRX,         0},
    {kGroup13,    5,    5, "MOV R%a,BD ",           op::movRBD,         0},
    {kGroup13,    6,    6, "MOV R%a,BP ",           op::movRBP,         0},
    {kGroup13,    7,    7, "MOV S%a,M ",            op::movSM,          0},
    {kGroup13,    8,    8, "ABS R%a",               op::absR,           0},
    {kGroup13,    9,    9, "NEG R%a",               op::negR,           0},
    {kGroup13,   10,   10, "CLR R%a",               op::clrR,           OWN},
    {kGroup13,   11,   11, "MOV X,R%a",             op::movXR,          0},
    {kGroup13,   12,   12, "MOVH X,R%a",            op::movhXR,         0},
    {kGroup13,   13,   13, "MOV BD,R%a",            op::movBDR,         0},
    {kGroup13,   14,   14, "MOV BP,R%a",            op::movBPR,         0},
    {kGroup13,   15,   15, "MOV M,S%a",             op::movMS,          0},
};
// clang-format on

// The entries of one group, for a table shaped like the forms' and the machine's.
template <class Tables>
constexpr auto* groupTable(Tables& t, OpGroup g) {
  // Each return turns an array into a pointer to its first entry, and the deduced return type
  // requires all three arrays to have the same element type. A const table gives a pointer to
  // const entries. The arrays' lengths are lost on the way, so nothing checks the index that the
  // caller adds; the ranges in kOpRows must keep it within the array.
  switch (g) {
    // Indexed by the whole second byte, in step with entryIn: the row of LAMP has code 0xC2 = 194,
    // and an instruction 4 12, 12 2 is looked up at 16 * 12 + 2 = 194. If either formula changed
    // alone, instructions would find the entries of other codes.
    case kGroup12: return t.group12;
    // Only 16 entries long, against 256 in the other two, so a kGroup13 row whose last exceeded 15
    // would make the builder write past the end. Lookups stay inside because entryIn masks B2 with
    // 15.
    case kGroup13: return t.group13;
    // Takes kMain and also any value without a case of its own, so a group added to OpGroup would
    // silently overwrite main entries until it gets a case here. Entries 0x4C and 0x4D of this
    // array are written by no row and keep their defaults, in the forms an empty text and flags 0.
    // A lookup through entryIn does not reach them, since it turns to the groups first.
    default: return t.main;
  }
}

}  // namespace opcode_rows
