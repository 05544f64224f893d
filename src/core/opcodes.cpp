/*
 * Builds the tables that turn an instruction code into its listing text, handler and PC flags, and
 * looks codes up in them. build writes the one-byte rows first, then the two-byte rows and the two
 * groups behind codes 4/12 and 4/13, and last derives the mnemonics from the finished texts.
 * opTables keeps the single result, and opEntry picks the main table or a group from the tetrads
 * it is given. A handler receives nothing but the Machine, so codes that share a handler have to
 * be told apart by it from the machine's state.
 */
#include "core/opcodes.h"

#include "core/handlers.h"

namespace {

// The two flags are independent. J without OWN still gets the dispatcher's normal PC advance, and
// OWN without J leaves jumpTaken down. The run loop enters no printer interrupt in a pass that has
// jumpTaken set.
constexpr uint8_t OWN = OP_OWN_PC;
constexpr uint8_t J = OP_JUMP;

// Wrapping the array lets a whole braced row be passed as one argument. A row with fewer than 16
// entries would be filled up with default entries, which have no handler.
struct Row {
  OpEntry e[16];
};

// The mnemonic is the listing text without its fields and trailing blanks; a
// blank before a field ends it ("BBIC %d,@R%a %4" is BBIC).
void deriveMnemonic(OpEntry& e) {
  // Field letters are dropped, except c, which becomes C: "BBI%c %d,@R%a %4" gives BBIC, "ADD
  // R%b,@R%a" gives ADD R,@R and "SUB #%a,E " gives SUB #,E.
  int n = 0;
  // One place is held back for the closing zero; a longer text is cut there.
  const int last = static_cast<int>(sizeof e.mnemonic) - 1;
  for (const char* p = e.text; *p && n < last; ++p) {
    if (p[0] == ' ' && p[1] == '%') break;
    if (*p != '%') {
      e.mnemonic[n++] = *p;
    } else if (p[1]) {
      if (p[1] == 'c') e.mnemonic[n++] = 'C';
      // Steps over the field letter. The test of p[1] above keeps a lone % at the end of the text
      // from moving p past the terminator.
      ++p;
    }
  }
  while (n > 0 && e.mnemonic[n - 1] == ' ') --n;
  e.mnemonic[n] = 0;
}

// Row B1 owns the 16 slots from 16 * B1, so B1 = 5 fills 80..95.
void setRow(OpEntry* table, int B1, const Row& row) {
  for (int a = 0; a < 16; ++a) table[16 * B1 + a] = row.e[a];
}

// The order matters in two places: the default fill of group 4/12 has to precede its single
// entries, and the mnemonics can be derived only when no text will change any more.
OpTables build() {
  OpTables t;
  // Codes 0..63 are one instruction whose two tetrads are both operand, so the same entry is
  // repeated for each.
  for (int B1 = 0; B1 <= 3; ++B1)
    for (int a = 0; a < 16; ++a) t.main[16 * B1 + a] = {"JSM %B%A ", op::jsm, OWN};

  // BGE, BLT and BEQ carry no flags, so the dispatcher advances PC after them and does not raise
  // jumpTaken; BPER and RTS set PC themselves and do have it raised.
  setRow(t.main, 5, {{{"ADD X,@Y ", op::addXAtY}, {"SUB X,@Y ", op::subXAtY}, {"MUL X,@Y ", op::mulXAtY},
                      {"DIV X,@Y ", op::divXAtY}, {"MOV X,@Y ", op::movXAtY}, {"MOV @Y,X ", op::movAtYX},
                      {"SWA X,@Y ", op::swaXAtY}, {"BGE Y,X %3", op::bgeYX}, {"BLT Y,X %3", op::bltYX},
                      {"BEQ Y,X %3", op::beqYX}, {"BPER %3", op::bper, OWN | J},
                      {"RTS ", op::rts, OWN | J}, {"END ", op::end, OWN}, {"LOADP ", nullptr, OWN},
                      {"GO ", op::go, OWN}, {"STOP ", op::stop, OWN}}});
  setRow(t.main, 6, {{{"ADD X,Y ", op::addXY}, {"SUB X,Y ", op::subXY}, {"MUL X,Y ", op::mulXY},
                      {"DIV X,Y ", op::divXY}, {"MOV X,Y ", op::movXY}, {"MOV Y,X ", op::movYX},
                      {"SWA X,Y ", op::swaXY}, {"ABS X ", op::absX}, {"INT ", op::intX}, {"PI ", op::pi},
                      {"LGT ", op::lgt}, {"LOG ", op::log}, {"SQR ", op::sqr}, {"EXT ", op::ext},
                      {"EXP ", op::exp}, {"INV ", op::inv}}});
  // The digits share one handler in slots 112..121; the digit is the low tetrad of the code.
  for (int a = 0; a < 10; ++a) t.main[16 * 7 + a] = {"DIG %D", op::dig, 0};
  // J stands here without OWN: PC advances as usual, and the raised jumpTaken just keeps a printer
  // interrupt out of this pass.
  t.main[16 * 7 + 10] = {"E    ", op::enterE, J};
  t.main[16 * 7 + 11] = {"NEG X ", op::negX, J};
  t.main[16 * 7 + 12] = {"POINT ", op::point, J};
  t.main[16 * 7 + 13] = {"QRT ", op::qrt, 0};
  t.main[16 * 7 + 14] = {"RES ", op::res, 0};
  t.main[16 * 7 + 15] = {"CLR X ", op::clrX, J};
  setRow(t.main, 8, {{{"RAD ", op::rad}, {"DEG ", op::deg}, {"SIN ", op::sin}, {"COS ", op::cos},
                      {"TAN ", op::tan}, {"ASN ", op::asn}, {"ACS ", op::acs}, {"ATN ", op::atn},
                      {"CAP ", op::cap}, {"POC ", op::poc}, {"HSN ", op::hsn}, {"HCS ", op::hcs},
                      {"HTN ", op::htn}, {"AHS ", op::ahs}, {"AHC ", op::ahc}, {"AHT ", op::aht}}});
  // Row 12 comes before row 4 because it is the last of the one-byte rows; the rows set after it
  // are those for which isTwoByte is true.
  setRow(t.main, 12, {{{"REW ", op::rew}, {"VERX ", op::verx}, {"LOADX ", op::loadx},
                       {"SAVEX ", op::savex}, {"BSA Y,X %3", op::bsaYX, J}, {"TRAP ", op::trap, OWN},
                       {"MOV X,RR ", op::movXRR}, {"MOV RR,X ", op::movRRX}, {"WAIT ", op::wait, OWN},
                       {"NORM ", op::norm}, {"RTII ", op::rtii, OWN | J}, {"RTI ", op::rti, OWN | J},
                       {"RTSI ", op::rtsi}, {"JMP @X ", op::jmpAtX, OWN | J}, {"MOV Y,Z ", op::movYZ},
                       {"MOV Z,Y ", op::movZY}}});

  // Slots 12 and 13 stay empty because opEntry sends these codes to group12 and group13 before it
  // would read the main table.
  setRow(t.main, 4, {{{"ADD X,C%n", op::addXC}, {"SUB X,C%n", op::subXC}, {"MUL X,C%n", op::mulXC},
                      {"DIV X,C%n", op::divXC}, {"MOV X,C%n", op::movXC}, {"MOV C%n,X ", op::movCX},
                      {"SWA X,C%n", op::swaXC}, {"JMM %b%a  ", op::jmm, OWN | J},
                      {"MARK %b%a  ", nullptr}, {"GR %b%a  ", op::gr, OWN}, {"GR %b%a  ", op::gr, OWN},
                      {"PRINT %b%a  ", op::print}, {"", nullptr}, {"", nullptr},
                      {"MOV Y,C%n", op::movYC}, {"MOV C%n,Y ", op::movCY}}});
  // BSAZ sets PC itself, while both BSA forms leave the advance to the dispatcher; jumpTaken is
  // raised after all three.
  setRow(t.main, 9, {{{"ADD R%b,@R%a", op::addRAtR}, {"SUB R%b,@R%a", op::subRAtR},
                      {"MUL R%b,@R%a", op::mulRAtR}, {"BSAZ @R%a %s", op::bsazAtR, OWN | J},
                      {"MOV R%b,@R%a", op::movRAtR}, {"MOV @R%a,R%b", op::movAtRR},
                      {"SWA R%b,@R%a", op::swaRAtR}, {"BSA R%b,@R%a %4", op::bsaRAtR, J},
                      {"AND S%b,@R%a", op::andSAtR}, {"XOR S%b,@R%a", op::xorSAtR},
                      {"COM @R%a", op::comAtR}, {"OR S%b,@R%a", op::orSAtR},
                      {"MOV S%b,@R%a", op::movSAtR}, {"MOV @R%a,S%b", op::movAtRS},
                      {"SWA S%b,@R%a", op::swaSAtR}, {"BSA S%b,@R%a %4", op::bsaSAtR, J}}});
  setRow(t.main, 10, {{{"ADD #%b,R%a", op::addImmR}, {"SUB #%b,R%a", op::subImmR},
                       {"BHIS S%b,S%a %4", op::bhisSS, J}, {"ATOI %b%a  ", op::atoi},
                       {"NSN %b%a  ", op::nsn}, {"NSS %b%a  ", op::nss}, {"ANS S%b,S%a", op::ansSS},
                       {"PRIOR S%b,R%a", op::priorSR}, {"BNS #%b%a,S1 %4", op::bnsS1, J},
                       {"BNS #%b%a,S3 %4", op::bnsS3, J}, {"JMTT %b%a  ", op::jmtt, OWN | J},
                       {"JMTF %b%a  ", op::jmtf, OWN | J}, {"MOV R%b,-(R%a) ", op::movRPreDec},
                       {"JSTT %b%a  ", op::jstt, OWN | J}, {"JSTF %b%a  ", op::jstf, OWN | J},
                       {"MOV (R%a)+,R%b", op::movPostIncR}}});
  // Slots 4 and 5 share movRR, and slots 12 and 13 share movSS, although their operands are listed
  // in opposite order. The entry alone does not give the direction of the move.
  setRow(t.main, 11, {{{"ADD R%b,R%a", op::addRR}, {"SUB R%b,R%a", op::subRR},
                       {"MUL R%b,R%a", op::mulRR}, {"BSAZ R%a %s", op::bsazR, OWN | J},
                       {"MOV R%b,R%a", op::movRR}, {"MOV R%a,R%b", op::movRR},
                       {"SWA R%b,R%a", op::swaRR}, {"BSA R%b,R%a %4", op::bsaRR, J},
                       {"AND S%b,S%a", op::andSS}, {"XOR S%b,S%a", op::xorSS}, {"COM S%a", op::comS},
                       {"OR S%b,S%a", op::orSS}, {"MOV S%b,S%a", op::movSS}, {"MOV S%a,S%b", op::movSS},
                       {"SWA S%b,S%a", op::swaSS}, {"BSA S%b,S%a %4", op::bsaSS, J}}});
  // A1 is an operand here, the number of the S register, so all 16 slots are alike.
  for (int a = 0; a < 16; ++a) t.main[16 * 13 + a] = {"MOV #%b%a,S%A", op::movImmS, 0};
  // The texts with %s, here BEV and SOBZ and in rows 9 and 11 BSAZ, belong to the instructions
  // whose distance comes from skipDistance.
  setRow(t.main, 14, {{{"INPO %b%a  ", op::inpo, OWN}, {"OUTO %b%a  ", op::outo, OWN},
                       {"BR %r", op::brBack, OWN | J}, {"BR %f", op::brFwd, OWN | J},
                       {"VERR %b%a  ", op::verr}, {"VEX %b%a  ", op::vex},
                       {"PRINT #%b%a  ", op::printImm}, {"BEV @R%a %s", op::bevAtR, OWN | J},
                       {"SOBZ R%a %s", op::sobz, OWN | J}, {"ABGE R%b,R%a %4", op::abge, OWN | J},
                       {"BGE R%b,R%a %4", op::bgeRR, OWN | J}, {"BKEY %f", op::bkey},
                       {"MOV R%b,T%a", op::movRT}, {"MOV T%b,R%a", op::movTR},
                       {"BMER %f", op::bmer, OWN | J}, {"BBI%c %d,@R%a %4", op::bbic, J}}});
  // All sixteen transfers carry OWN, so the dispatcher never moves PC past one of them; their
  // handlers decide where it stands.
  setRow(t.main, 15, {{{"INPS %b%a  ", op::inps, OWN}, {"OUTS %b%a  ", op::outs, OWN},
                       {"INPSV %b%a  ", op::inpsv, OWN}, {"OUTSV %b%a  ", op::outsv, OWN},
                       {"INPR %b%a  ", op::inpr, OWN}, {"OUTR %b%a  ", op::outr, OWN},
                       {"INPRV %b%a  ", op::inprv, OWN}, {"OUTRV %b%a  ", op::outrv, OWN},
                       {"INPAS %b%a  ", op::inpas, OWN}, {"OUTAS %b%a  ", op::outas, OWN},
                       {"INPASV %b%a  ", op::inpasv, OWN}, {"OUTASV %b%a  ", op::outasv, OWN},
                       {"INPAR %b%a  ", op::inpar, OWN}, {"OUTAR %b%a  ", op::outar, OWN},
                       {"INPARV %b%a  ", op::inparv, OWN}, {"OUTARV %b%a  ", op::outarv, OWN}}});

  // Group 4/12: everything not listed below is printed "Unsupported command" and not executed
  // (one trailing blank in the rows of B2 = 4, 5 and 6, two elsewhere).
  for (auto& e : t.group12) e = {"Unsupported command  ", nullptr, 0};
  // Replaces one slot of the default fill. No slot is set twice below, so these calls may stand in
  // any order among themselves.
  auto g = [&t](int B2, int A2, OpEntry e) { t.group12[16 * B2 + A2] = e; };
  for (int a = 0; a < 16; ++a) {
    g(0, a, {"MOV Y,(R%a)  ", op::movYPR});
    g(1, a, {"MOV (R%a),Y  ", op::movPRY});
    g(2, a, {"MOV X,(R%a)  ", op::movXPR});
    g(3, a, {"MOV (R%a),X  ", op::movPRX});
    g(8, a, {"SWA R%a", op::swaR});
    g(9, a, {"SWA S%a", op::swaS});
    g(10, a, {"LOADR %a", op::loadr});
    g(11, a, {"SAVER %a", op::saver});
    // B2 = 4 has its commands at A2 = 0..11 and B2 = 5 and 6 at 10..15, so the unused slots, which
    // get the text with one blank, lie at opposite ends.
    if (a >= 12) g(4, a, {"Unsupported command "});
    if (a <= 9) {
      g(5, a, {"Unsupported command "});
      g(6, a, {"Unsupported command "});
    }
  }
  // A2 = 0 stands for 10 and 1..9 for themselves. The 10 is written out because the field would
  // print the tetrad; ADD #,E at B2 = 7 follows the same rule.
  g(4, 0, {"SUB #10,E ", op::subImmE});
  for (int a = 1; a <= 9; ++a) g(4, a, {"SUB #%a,E ", op::subImmE});
  g(4, 10, {"BPL Y %4", op::bplY, J});
  g(4, 11, {"BEQZ Y %4", op::beqzY, J});
  g(5, 10, {"BMI Y %4", op::bmiY, J});
  g(5, 11, {"BNEZ Y %4", op::bnezY, J});
  // With nullptr the code is still listed by name but does nothing beyond the PC advance; only A2
  // = 14 and 15 of this row have a handler.
  g(5, 12, {"SPCMD %b%a  ", nullptr});
  g(5, 13, {"SPCMD %b%a  ", nullptr});
  g(5, 14, {"SPCMD %b%a  ", op::spcmd});
  g(5, 15, {"SPCMD %b%a  ", op::spcmd});
  g(6, 10, {"BPL X %4", op::bplX, J});
  g(6, 11, {"BEQZ X %4", op::beqzX, J});
  for (int a = 12; a <= 14; ++a) g(6, a, {"SPCMD %b%a  ", nullptr});
  g(6, 15, {"PAUSE ", op::pause, OWN});
  g(7, 0, {"ADD #10,E ", op::addImmE});
  for (int a = 1; a <= 9; ++a) g(7, a, {"ADD #%a,E ", op::addImmE});
  g(7, 10, {"BMI X %4", op::bmiX, J});
  g(7, 11, {"BNEZ X %4", op::bnezX, J});
  g(7, 12, {"RTSGO ", op::rtsgo, OWN | J});
  g(7, 13, {"SPCMD %b%a  ", nullptr});
  g(7, 14, {"MOV X,N ", op::movXN});
  g(7, 15, {"SPCMD %b%a  ", nullptr});
  // Slots left out from here on, such as A2 = 1 and 8, keep the unsupported entry of the default
  // fill.
  g(12, 0, {"STTAP ", op::sttap});
  g(12, 2, {"LAMP ", op::lamp});
  g(12, 3, {"TRTAP ", op::trtap});
  g(12, 4, {"SAVC ", op::savc});
  g(12, 5, {"CLDRS ", op::cldrs});
  g(12, 6, {"SNCS ", op::sncs});
  g(12, 7, {"INFS ", op::infs});
  g(12, 9, {"FORW ", op::forw});
  g(12, 10, {"SMER ", op::smer});
  g(12, 11, {"ELMG ", op::elmg});
  g(12, 12, {"SAVS ", op::savs});
  g(12, 13, {"CRFS ", op::crfs});
  g(14, 0, {"LNCN ", op::lncn});
  g(14, 2, {"PAUSER ", op::pauser});
  g(14, 3, {"WTRT ", op::wtrt});
  g(14, 4, {"INPOWC ", op::inpowc, OWN});
  g(14, 5, {"OUTOWC ", op::outowc});
  g(14, 6, {"INPOWS ", op::inpows, OWN});
  g(14, 7, {"OUTOWS ", op::outows});
  for (int a = 8; a <= 15; ++a) g(14, a, {"SETPER ", nullptr});
  g(15, 0, {"ADDBL ", op::addbl});
  g(15, 3, {"DIVR ", op::divr});
  g(15, 4, {"MOVBL ", op::movbl});
  g(15, 6, {"ONSEGM ", op::onsegm});
  g(15, 8, {"ADDBR ", op::addbr});
  g(15, 12, {"MOVBR ", op::movbr});

  // In this group B2 selects the operation and A2 is the register number, so 16 entries are
  // enough: B2 = 9 with A2 = 5 is NEG R5.
  const OpEntry g13[16] = {{"JMP @R%a", op::jmpAtR, OWN}, {"JSR @R%a", op::jsrAtR, OWN},
                           {"CMD R%a", op::cmdR, OWN},     {"MOV R%a,X ", op::movRX},
                           {"MOVD R%a,X ", op::movdRX},     {"MOV R%a,BD ", op::movRBD},
                           {"MOV R%a,BP ", op::movRBP},     {"MOV S%a,M ", op::movSM},
                           {"ABS R%a", op::absR},          {"NEG R%a", op::negR},
                           {"CLR R%a", op::clrR, OWN},     {"MOV X,R%a", op::movXR},
                           {"MOVH X,R%a", op::movhXR},     {"MOV BD,R%a", op::movBDR},
                           {"MOV BP,R%a", op::movBPR},     {"MOV M,S%a", op::movMS}};
  for (int b = 0; b < 16; ++b) t.group13[b] = g13[b];

  for (auto& e : t.main) deriveMnemonic(e);
  for (auto& e : t.group12) deriveMnemonic(e);
  for (auto& e : t.group13) deriveMnemonic(e);
  return t;
}

}  // namespace

// The tables are built on the first call and live until the program ends, so references to entries
// stay valid and may be kept.
const OpTables& opTables() {
  static const OpTables tables = build();
  return tables;
}

// B2 and A2 count only behind 4/12 and 4/13. For example 4, 12, 7, 3 reads group12[115], the ADD
// #%a,E entry, while 4, 13, 9, 5 reads group13[9].
const OpEntry& opEntry(int B1, int A1, int B2, int A2) {
  const OpTables& t = opTables();
  // Cells may hold odd values; masking to four bits keeps every index inside its table.
  B1 &= 15, A1 &= 15, B2 &= 15, A2 &= 15;
  if (B1 == 4 && A1 == 12) return t.group12[16 * B2 + A2];
  if (B1 == 4 && A1 == 13) return t.group13[B2];
  return t.main[16 * B1 + A1];
}
