#pragma once
// Every instruction handler of the machine, grouped by family. A handler is
// void name(Machine&) and reads B1, A1, B2, A2 from the machine; the opcode
// table (opcodes.cpp) says which codes run it.
#include "tape/tape_instructions.h"

struct Machine;

namespace op {

// Jump to subroutine, labels, returns, skips, stops (program control).
void jsm(Machine&); void jmm(Machine&); void bgeYX(Machine&); void bltYX(Machine&); void beqYX(Machine&);
void bper(Machine&); void rts(Machine&); void end(Machine&); void go(Machine&); void stop(Machine&);
void bsaYX(Machine&); void trap(Machine&); void wait(Machine&); void rtii(Machine&); void rti(Machine&);
void rtsi(Machine&); void jmpAtX(Machine&); void bplY(Machine&); void beqzY(Machine&); void bmiY(Machine&);
void bnezY(Machine&); void bplX(Machine&); void beqzX(Machine&); void bmiX(Machine&); void bnezX(Machine&);
void pause(Machine&); void rtsgo(Machine&); void movXN(Machine&);

// Number registers X, Y, Z and the C registers.
void addXAtY(Machine&); void subXAtY(Machine&); void mulXAtY(Machine&); void divXAtY(Machine&);
void movXAtY(Machine&); void movAtYX(Machine&); void swaXAtY(Machine&); void addXY(Machine&);
void subXY(Machine&); void mulXY(Machine&); void divXY(Machine&); void movXY(Machine&);
void movYX(Machine&); void swaXY(Machine&); void absX(Machine&); void pi(Machine&); void movXRR(Machine&);
void movRRX(Machine&); void norm(Machine&); void movYZ(Machine&); void movZY(Machine&);
void addXC(Machine&); void subXC(Machine&); void mulXC(Machine&); void divXC(Machine&);
void movXC(Machine&); void movCX(Machine&); void swaXC(Machine&); void movYC(Machine&);
void movCY(Machine&);

// Number entry.
void dig(Machine&); void enterE(Machine&); void negX(Machine&); void point(Machine&); void clrX(Machine&);
void subImmE(Machine&); void addImmE(Machine&);

// Functions of X.
void intX(Machine&); void lgt(Machine&); void log(Machine&); void sqr(Machine&); void ext(Machine&);
void exp(Machine&); void inv(Machine&); void qrt(Machine&); void res(Machine&); void rad(Machine&);
void deg(Machine&); void sin(Machine&); void cos(Machine&); void tan(Machine&); void asn(Machine&);
void acs(Machine&); void atn(Machine&); void cap(Machine&); void poc(Machine&); void hsn(Machine&);
void hcs(Machine&); void htn(Machine&); void ahs(Machine&); void ahc(Machine&); void aht(Machine&);
void spcmd(Machine&);


// Register-file instructions of group 4.
void movYPR(Machine&); void movPRY(Machine&); void movXPR(Machine&); void movPRX(Machine&);
void swaR(Machine&); void swaS(Machine&); void jmpAtR(Machine&); void jsrAtR(Machine&); void cmdR(Machine&);
void movRX(Machine&); void movdRX(Machine&); void movRBD(Machine&); void movRBP(Machine&);
void movSM(Machine&); void absR(Machine&); void negR(Machine&); void clrR(Machine&); void movXR(Machine&);
void movhXR(Machine&); void movBDR(Machine&); void movBPR(Machine&); void movMS(Machine&);

// Channel, printer and cassette-status instructions of group 4.
void gr(Machine&); void print(Machine&); void sttap(Machine&); void lamp(Machine&); void trtap(Machine&);
void savc(Machine&); void cldrs(Machine&); void sncs(Machine&); void infs(Machine&); void smer(Machine&);
void elmg(Machine&); void savs(Machine&); void crfs(Machine&); void lncn(Machine&); void pauser(Machine&);
void wtrt(Machine&); void inpowc(Machine&); void outowc(Machine&); void inpows(Machine&);
void outows(Machine&);

// Block, division and segment instructions of group 4.
void addbl(Machine&); void divr(Machine&); void movbl(Machine&); void onsegm(Machine&);
void addbr(Machine&); void movbr(Machine&);

// Register-indirect memory instructions (B1 = 9).
void addRAtR(Machine&); void subRAtR(Machine&); void mulRAtR(Machine&); void bsazAtR(Machine&);
void movRAtR(Machine&); void movAtRR(Machine&); void swaRAtR(Machine&); void bsaRAtR(Machine&);
void andSAtR(Machine&); void xorSAtR(Machine&); void comAtR(Machine&); void orSAtR(Machine&);
void movSAtR(Machine&); void movAtRS(Machine&); void swaSAtR(Machine&); void bsaSAtR(Machine&);

// Register-to-register instructions (B1 = 10 A1 0..1, B1 = 11, 13, MOV R,T / MOV T,R).
void addImmR(Machine&); void subImmR(Machine&); void addRR(Machine&); void subRR(Machine&);
void mulRR(Machine&); void bsazR(Machine&); void movRR(Machine&); void swaRR(Machine&);
void bsaRR(Machine&); void andSS(Machine&); void xorSS(Machine&); void comS(Machine&); void orSS(Machine&);
void movSS(Machine&); void swaSS(Machine&); void bsaSS(Machine&); void movImmS(Machine&);
void movRT(Machine&); void movTR(Machine&);

// Tests, skips and branches.
void bhisSS(Machine&); void bnsS1(Machine&); void bnsS3(Machine&); void brBack(Machine&);
void brFwd(Machine&); void bevAtR(Machine&); void sobz(Machine&); void abge(Machine&); void bgeRR(Machine&);
// The same three branches with PC and the second byte's tetrads as arguments,
// returning the new PC (the run loop's register form; see dispatch_inline.h).
int brBackAt(Machine&, int pc, int b2, int a2); int brFwdAt(Machine&, int pc, int b2, int a2);
int sobzAt(Machine&, int pc, int b2, int a2);
void bkey(Machine&); void bmer(Machine&); void bbic(Machine&);

// Jump tables, subroutine calls and the register stack.
void jmtt(Machine&); void jmtf(Machine&); void movRPreDec(Machine&); void jstt(Machine&);
void jstf(Machine&); void movPostIncR(Machine&);

// Text scanning, symbol classes and checksums.
void atoi(Machine&); void nsn(Machine&); void nss(Machine&); void ansSS(Machine&); void priorSR(Machine&);
void verr(Machine&); void vex(Machine&);

// Channel input (B1 = 15, A1 = 0 and the A-mode forms).
void inps(Machine&); void inpas(Machine&); void outas(Machine&); void inpasv(Machine&);
void outasv(Machine&); void inpar(Machine&); void outar(Machine&); void inparv(Machine&);
void outarv(Machine&);

// Block channels and the printer code.
void outs(Machine&); void inpsv(Machine&); void outsv(Machine&); void inpr(Machine&); void outr(Machine&);
void inprv(Machine&); void outrv(Machine&); void printImm(Machine&);

// WAV device.
void inpo(Machine&); void outo(Machine&);

// The rows of the opcode table that are no instruction of their own.
void setper(Machine&);          // SETPER: only the lamp
void unknownCommand(Machine&);  // group 4/12, B2 = 15: a notice

}  // namespace op
