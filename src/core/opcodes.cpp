#include "core/opcodes.h"

#include "core/handlers.h"

namespace {

constexpr uint8_t OWN = OP_OWN_PC;
constexpr uint8_t J = OP_JUMP;

struct Row {
  OpEntry e[16];
};

void setRow(OpEntry* table, int B1, const Row& row) {
  for (int a = 0; a < 16; ++a) table[16 * B1 + a] = row.e[a];
}

OpTables build() {
  OpTables t;
  for (int B1 = 0; B1 <= 3; ++B1)
    for (int a = 0; a < 16; ++a) t.main[16 * B1 + a] = {"JSM", op::jsm, OWN};

  setRow(t.main, 5, {{{"ADD X,@Y", op::addXAtY}, {"SUB X,@Y", op::subXAtY}, {"MUL X,@Y", op::mulXAtY},
                      {"DIV X,@Y", op::divXAtY}, {"MOV X,@Y", op::movXAtY}, {"MOV @Y,X", op::movAtYX},
                      {"SWA X,@Y", op::swaXAtY}, {"BGE Y,X", op::bgeYX}, {"BLT Y,X", op::bltYX},
                      {"BEQ Y,X", op::beqYX}, {"BPER", op::bper, OWN | J}, {"RTS", op::rts, OWN | J},
                      {"END", op::end, OWN}, {"LOADP", nullptr, OWN}, {"GO", op::go, OWN},
                      {"STOP", op::stop, OWN}}});
  setRow(t.main, 6, {{{"ADD X,Y", op::addXY}, {"SUB X,Y", op::subXY}, {"MUL X,Y", op::mulXY},
                      {"DIV X,Y", op::divXY}, {"MOV X,Y", op::movXY}, {"MOV Y,X", op::movYX},
                      {"SWA X,Y", op::swaXY}, {"ABS X", op::absX}, {"INT", op::intX}, {"PI", op::pi},
                      {"LGT", op::lgt}, {"LOG", op::log}, {"SQR", op::sqr}, {"EXT", op::ext},
                      {"EXP", op::exp}, {"INV", op::inv}}});
  for (int a = 0; a < 10; ++a) t.main[16 * 7 + a] = {"DIG", op::dig, 0};
  t.main[16 * 7 + 10] = {"E", op::enterE, J};
  t.main[16 * 7 + 11] = {"NEG X", op::negX, J};
  t.main[16 * 7 + 12] = {"POINT", op::point, J};
  t.main[16 * 7 + 13] = {"QRT", op::qrt, 0};
  t.main[16 * 7 + 14] = {"RES", op::res, 0};
  t.main[16 * 7 + 15] = {"CLR X", op::clrX, J};
  setRow(t.main, 8, {{{"RAD", op::rad}, {"DEG", op::deg}, {"SIN", op::sin}, {"COS", op::cos},
                      {"TAN", op::tan}, {"ASN", op::asn}, {"ACS", op::acs}, {"ATN", op::atn},
                      {"CAP", op::cap}, {"POC", op::poc}, {"HSN", op::hsn}, {"HCS", op::hcs},
                      {"HTN", op::htn}, {"AHS", op::ahs}, {"AHC", op::ahc}, {"AHT", op::aht}}});
  setRow(t.main, 12, {{{"REW", op::rew}, {"VERX", op::verx}, {"LOADX", op::loadx}, {"SAVEX", op::savex},
                       {"BSA Y,X", op::bsaYX, J}, {"TRAP", op::trap, OWN}, {"MOV X,RR", op::movXRR},
                       {"MOV RR,X", op::movRRX}, {"WAIT", op::wait, OWN}, {"NORM", op::norm},
                       {"RTII", op::rtii, OWN | J}, {"RTI", op::rti, OWN | J}, {"RTSI", op::rtsi},
                       {"JMP @X", op::jmpAtX, OWN | J}, {"MOV Y,Z", op::movYZ}, {"MOV Z,Y", op::movZY}}});

  setRow(t.main, 4, {{{"ADD X,C", op::addXC}, {"SUB X,C", op::subXC}, {"MUL X,C", op::mulXC},
                      {"DIV X,C", op::divXC}, {"MOV X,C", op::movXC}, {"MOV C,X", op::movCX},
                      {"SWA X,C", op::swaXC}, {"JMM", op::jmm, OWN | J}, {"MARK", nullptr},
                      {"GR", op::gr, OWN}, {"GR", op::gr, OWN}, {"PRINT", op::print},
                      {"", nullptr}, {"", nullptr}, {"MOV Y,C", op::movYC}, {"MOV C,Y", op::movCY}}});
  setRow(t.main, 9, {{{"ADD R,@R", op::addRAtR}, {"SUB R,@R", op::subRAtR}, {"MUL R,@R", op::mulRAtR},
                      {"BSAZ @R", op::bsazAtR, OWN | J}, {"MOV R,@R", op::movRAtR},
                      {"MOV @R,R", op::movAtRR}, {"SWA R,@R", op::swaRAtR}, {"BSA R,@R", op::bsaRAtR, J},
                      {"AND S,@R", op::andSAtR}, {"XOR S,@R", op::xorSAtR}, {"COM @R", op::comAtR},
                      {"OR S,@R", op::orSAtR}, {"MOV S,@R", op::movSAtR}, {"MOV @R,S", op::movAtRS},
                      {"SWA S,@R", op::swaSAtR}, {"BSA S,@R", op::bsaSAtR, J}}});
  setRow(t.main, 10, {{{"ADD #,R", op::addImmR}, {"SUB #,R", op::subImmR}, {"BHIS S,S", op::bhisSS, J},
                       {"ATOI", op::atoi}, {"NSN", op::nsn}, {"NSS", op::nss}, {"ANS S,S", op::ansSS},
                       {"PRIOR S,R", op::priorSR}, {"BNS #,S1", op::bnsS1, J}, {"BNS #,S3", op::bnsS3, J},
                       {"JMTT", op::jmtt, OWN | J}, {"JMTF", op::jmtf, OWN | J},
                       {"MOV R,-(R)", op::movRPreDec}, {"JSTT", op::jstt, OWN | J},
                       {"JSTF", op::jstf, OWN | J}, {"MOV (R)+,R", op::movPostIncR}}});
  setRow(t.main, 11, {{{"ADD R,R", op::addRR}, {"SUB R,R", op::subRR}, {"MUL R,R", op::mulRR},
                       {"BSAZ R", op::bsazR, OWN | J}, {"MOV R,R", op::movRR}, {"MOV R,R", op::movRR},
                       {"SWA R,R", op::swaRR}, {"BSA R,R", op::bsaRR, J}, {"AND S,S", op::andSS},
                       {"XOR S,S", op::xorSS}, {"COM S", op::comS}, {"OR S,S", op::orSS},
                       {"MOV S,S", op::movSS}, {"MOV S,S", op::movSS}, {"SWA S,S", op::swaSS},
                       {"BSA S,S", op::bsaSS, J}}});
  for (int a = 0; a < 16; ++a) t.main[16 * 13 + a] = {"MOV #,S", op::movImmS, 0};
  setRow(t.main, 14, {{{"INPO", op::inpo, OWN}, {"OUTO", op::outo, OWN}, {"BR", op::brBack, OWN | J},
                       {"BR", op::brFwd, OWN | J}, {"VERR", op::verr}, {"VEX", op::vex},
                       {"PRINT #", op::printImm}, {"BEV @R", op::bevAtR, OWN | J},
                       {"SOBZ R", op::sobz, OWN | J}, {"ABGE R,R", op::abge, OWN | J},
                       {"BGE R,R", op::bgeRR, OWN | J}, {"BKEY", op::bkey}, {"MOV R,T", op::movRT},
                       {"MOV T,R", op::movTR}, {"BMER", op::bmer, OWN | J}, {"BBIC", op::bbic, J}}});
  setRow(t.main, 15, {{{"INPS", op::inps, OWN}, {"OUTS", op::outs, OWN}, {"INPSV", op::inpsv, OWN},
                       {"OUTSV", op::outsv, OWN}, {"INPR", op::inpr, OWN}, {"OUTR", op::outr, OWN},
                       {"INPRV", op::inprv, OWN}, {"OUTRV", op::outrv, OWN}, {"INPAS", op::inpas, OWN},
                       {"OUTAS", op::outas, OWN}, {"INPASV", op::inpasv, OWN},
                       {"OUTASV", op::outasv, OWN}, {"INPAR", op::inpar, OWN}, {"OUTAR", op::outar, OWN},
                       {"INPARV", op::inparv, OWN}, {"OUTARV", op::outarv, OWN}}});

  // Group 4/12: everything not listed below is printed "Unsupported command" and not executed.
  for (auto& e : t.group12) e = {"Unsupported command", nullptr, 0};
  auto g = [&t](int B2, int A2, OpEntry e) { t.group12[16 * B2 + A2] = e; };
  for (int a = 0; a < 16; ++a) {
    g(0, a, {"MOV Y,(R)", op::movYPR});
    g(1, a, {"MOV (R),Y", op::movPRY});
    g(2, a, {"MOV X,(R)", op::movXPR});
    g(3, a, {"MOV (R),X", op::movPRX});
    g(8, a, {"SWA R", op::swaR});
    g(9, a, {"SWA S", op::swaS});
    g(10, a, {"LOADR", op::loadr});
    g(11, a, {"SAVER", op::saver});
  }
  g(4, 0, {"SUB #10,E", op::subImmE});
  for (int a = 1; a <= 9; ++a) g(4, a, {"SUB #n,E", op::subImmE});
  g(4, 10, {"BPL Y", op::bplY, J});
  g(4, 11, {"BEQZ Y", op::beqzY, J});
  g(5, 10, {"BMI Y", op::bmiY, J});
  g(5, 11, {"BNEZ Y", op::bnezY, J});
  g(5, 12, {"SPCMD", nullptr});
  g(5, 13, {"SPCMD", nullptr});
  g(5, 14, {"SPCMD", op::spcmd});
  g(5, 15, {"SPCMD", op::spcmd});
  g(6, 10, {"BPL X", op::bplX, J});
  g(6, 11, {"BEQZ X", op::beqzX, J});
  for (int a = 12; a <= 14; ++a) g(6, a, {"SPCMD", nullptr});
  g(6, 15, {"PAUSE", op::pause, OWN});
  g(7, 0, {"ADD #10,E", op::addImmE});
  for (int a = 1; a <= 9; ++a) g(7, a, {"ADD #n,E", op::addImmE});
  g(7, 10, {"BMI X", op::bmiX, J});
  g(7, 11, {"BNEZ X", op::bnezX, J});
  g(7, 12, {"RTSGO", op::rtsgo, OWN | J});
  g(7, 13, {"SPCMD", nullptr});
  g(7, 14, {"MOV X,N", op::movXN});
  g(7, 15, {"SPCMD", nullptr});
  g(12, 0, {"STTAP", op::sttap});
  g(12, 2, {"LAMP", op::lamp});
  g(12, 3, {"TRTAP", op::trtap});
  g(12, 4, {"SAVC", op::savc});
  g(12, 5, {"CLDRS", op::cldrs});
  g(12, 6, {"SNCS", op::sncs});
  g(12, 7, {"INFS", op::infs});
  g(12, 9, {"FORW", op::forw});
  g(12, 10, {"SMER", op::smer});
  g(12, 11, {"ELMG", op::elmg});
  g(12, 12, {"SAVS", op::savs});
  g(12, 13, {"CRFS", op::crfs});
  g(14, 0, {"LNCN", op::lncn});
  g(14, 2, {"PAUSER", op::pauser});
  g(14, 3, {"WTRT", op::wtrt});
  g(14, 4, {"INPOWC", op::inpowc, OWN});
  g(14, 5, {"OUTOWC", op::outowc});
  g(14, 6, {"INPOWS", op::inpows, OWN});
  g(14, 7, {"OUTOWS", op::outows});
  for (int a = 8; a <= 15; ++a) g(14, a, {"SETPER", nullptr});
  g(15, 0, {"ADDBL", op::addbl});
  g(15, 3, {"DIVR", op::divr});
  g(15, 4, {"MOVBL", op::movbl});
  g(15, 6, {"ONSEGM", op::onsegm});
  g(15, 8, {"ADDBR", op::addbr});
  g(15, 12, {"MOVBR", op::movbr});

  const OpEntry g13[16] = {{"JMP @R", op::jmpAtR, OWN}, {"JSR @R", op::jsrAtR, OWN},
                           {"CMD R", op::cmdR, OWN},     {"MOV R,X", op::movRX},
                           {"MOVD R,X", op::movdRX},     {"MOV R,BD", op::movRBD},
                           {"MOV R,BP", op::movRBP},     {"MOV S,M", op::movSM},
                           {"ABS R", op::absR},          {"NEG R", op::negR},
                           {"CLR R", op::clrR, OWN},     {"MOV X,R", op::movXR},
                           {"MOVH X,R", op::movhXR},     {"MOV BD,R", op::movBDR},
                           {"MOV BP,R", op::movBPR},     {"MOV M,S", op::movMS}};
  for (int b = 0; b < 16; ++b) t.group13[b] = g13[b];
  return t;
}

}  // namespace

const OpTables& opTables() {
  static const OpTables tables = build();
  return tables;
}
