// The option keys of the keyboard picture: each one asks a modal question that
// switches an option of the emulator, shows information or calibrates the delay.
#include "frontend/options.h"

#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/text.h"
#include "devices/wav/wav_device.h"
#include "disasm/disassembler.h"

namespace {

const char* onOff(bool on) { return on ? "'ON'" : "'OFF'"; }

// Only Answer::Yes counts as consent; any other answer leaves the option as it is.
bool yes(Machine& m, const std::string& text, const std::string& caption) {
  return question(m, text, caption, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

void info(Machine& m, const std::string& text, const std::string& caption) {
  question(m, text, caption, Buttons::Ok, Icon::Information);
}


// Tetrad B of the state register: 3 (b4 = 0) or 7 (b4 = 1).
void stateRegisterB4(Machine& m) {
  // Each Yes swaps 3 and 7 and asks again with the new value, until another answer ends the loop.
  for (;;) {
    const int tetradB = m.stateTetradB;
    // For other values the bit is taken from the tetrad itself: 5 is binary 101, so b4 = 1. Such a
    // value is only shown, never changed.
    const int b4 = tetradB == 3 ? 0 : tetradB == 7 ? 1 : (tetradB >> 2) & 1;
    const std::string text = format("State-reg:   tetraB = %d    with   bit b4 = %d .", tetradB, b4);
    if (tetradB != 3 && tetradB != 7) {
      info(m, text, "Info");
      return;
    }
    // A running machine gets the same text as information only, so the register cannot change
    // under its program.
    if (m.machineRunning) {
      info(m, text, "D3-28 in program mode. Reset tresmo before changing b4.");
      return;
    }
    if (!yes(m, text, "Change b4?")) return;
    m.stateTetradB = tetradB == 3 ? 7 : 3;
    redrawFrame(m);
  }
}

// The mode changes only while the machine is stopped. The question is built anew each round, so it
// shows the mode just set, and a second Yes goes back to the first one.
void memoryMode(Machine& m) {
  if (m.machineRunning) {
    info(m, format(" Memory mode :  %d k . ", m.memMode128 ? 128 : 32),
         "D3-28 in program mode. Reset tresmo before changing memory.");
    return;
  }
  while (yes(m, format("  Memory mode :  %d k .   Change ? ", m.memMode128 ? 128 : 32),
             "Change Memory Mode :  32k  or 128k ?")) {
    setMemoryMode(m, m.memMode128 ? 0 : 1);
    redrawFrame(m);
  }
}

const NumberDialog kDelayDialog{"Input  integer  positive  number  or  zero", "Cycles before sleep 1 ms",
                                "(  no  delay  if  zero  )"};

void delayDialog(Machine& m) {
  // keyUp clears these marks one key at a time; here all of them go before the dialog opens, so no
  // panel key counts as held across it.
  for (bool& held : m.panel.panelKeyHeld) held = false;
  // No number from the dialog keeps the old delay, whereas an entered 0 is a value and is stored.
  if (std::optional<unsigned> n = m.host->askNumber(kDelayDialog)) m.quiet.dwN_delay = *n;
}

// How many 10 ms sleeps fit into 100 ms of the tick count on this host.
unsigned sleepsPer100ms(Machine& m) {
  const uint32_t t0 = m.host->tickCount();
  unsigned count = 0;
  // The count rises before each sleep, so it shows how long a sleep really takes: at exactly 10 ms
  // it ends at 10, while sleeps of 16 ms start at 0, 16, 32 and so on up to 96 and give 7.
  while (m.host->tickCount() - t0 < 100) {
    ++count;
    m.host->sleepMs(10);
  }
  return count;
}

// The measured count is only shown as a help for choosing; dwN_delay changes solely through the
// dialog. The PAUSER question follows whether or not the delay was changed.
void delayCalibration(Machine& m) {
  const unsigned sleeps = sleepsPer100ms(m);
  if (yes(m, format(" '100 ms on this PC' = %u \u00B7 sleep 10 ,   dwN_delay = %u . ", sleeps, m.quiet.dwN_delay),
          "Change delay?")) {
    // Shows the value after every entry and asks again, so a wrong number can be corrected before
    // leaving.
    for (;;) {
      const std::string text = m.quiet.dwN_delay == 0
                                   ? format(" No delay:   dwN_delay = %u . ", m.quiet.dwN_delay)
                                   : format(" dwN_delay = %u  ( cycles before sleep 1 ms ) ", m.quiet.dwN_delay);
      if (!yes(m, text, "Change dwN_delay?")) break;
      delayDialog(m);
      m.host->sleepMs(10);
    }
  }
  if (yes(m,
          m.pauserUsesR10 ? " PAUSER  depends  on  R10.   Change? "
                          : " PAUSER  is  short:    it  doesn't  depend  on  R10.   Change? ",
          "Change PAUSER?"))
    m.pauserUsesR10 = m.pauserUsesR10 ? 0 : 1;
  redrawFrame(m);
}

// Only shows the values and changes nothing; EqSeg appears in the 128k mode alone, and the 32k
// text names the mode in its place.
void segmentsInfo(Machine& m) {
  const std::string text =
      m.memMode128 ? format(" Segments :   P3 = %d ,   P2 = %d ,   P1 = %d ,   P0 = %d .    EqSeg = %d .", m.P3,
                            m.P2, m.P1, m.P0, m.EqSeg)
                   : format(" Segments :   P3 = %d ,   P2 = %d ,   P1 = %d ,   P0 = %d .    Mode :  32 k .", m.P3,
                            m.P2, m.P1, m.P0);
  info(m, text, " Info:  current segments on pages P3, P2, P1, P0.");
}

// Small letters go to the printer file either as the MHTI-128C printer
// prints them (mode 0) or as they stand on the screen (mode 1).
void printSmallLetters(Machine& m) {
  // Three states share two fields: off, mode 0 and mode 1. While on, the only offer is to switch
  // off; while off, the two modes are offered one after the other, and refusing both leaves it
  // off. Going from one mode to the other therefore takes two uses of the key.
  const char* caption = " To print or not to print Small Letters ";
  if (m.printSmall) {
    const char* text = m.printSmallMode == 1
                           ? " Print Small Letters,  print-screen mode :  'ON'.  Disable? "
                           : " Print Small Letters,  mhti-128c print mode :  'ON'.  Disable? ";
    // printSmallMode keeps its old value here, which does no harm to the next switching on, since
    // both branches below set it.
    if (yes(m, text, caption)) m.printSmall = 0;
  } else if (yes(m, " Print Small Letters,  mhti-128c print mode :  'OFF'.  Enable? ", caption)) {
    m.printSmall = 1;
    m.printSmallMode = 0;
  } else if (yes(m, " Print Small Letters,  print-screen mode :  'OFF'.  Enable? ", caption)) {
    m.printSmall = 1;
    m.printSmallMode = 1;
  }
  redrawFrame(m);
}

void disassembler(Machine& m) {
  if (yes(m, " To print mnemocodes (disassembling) of the program ? ", " Try to run Disassembler "))
    runDisassembler(m);
  redrawFrame(m);
}

// Switching on merely sets the flag that wavFile and dataFile test, so the keys W, T and B do
// nothing while the device is off.
void wavDevice(Machine& m) {
  const char* text = m.wavDeviceOn ? " Ustroistvo: ON.  Change ? " : " Ustroistvo: OFF.  Change ? ";
  if (yes(m, text, " Status of Our Wav-File-Device ")) {
    // Switching off also releases the files and the buffer.
    if (m.wavDeviceOn)
      releaseWavDevice(m);
    else
      m.wavDeviceOn = 1;
  }
  redrawFrame(m);
}

// Unlike the toggles below, the answer is itself the new setting: Yes shows the line and anything
// else hides it, whatever it was before.
void showFps(Machine& m) {
  m.display.showFps = yes(m, "Show FPS ?", "Show FPS?") ? 1 : 0;
  redrawFrame(m);
}

void versionInfo(Machine& m) {
  info(m, " tresmo  D3-28  128k  v.1.2   compiled:  16.02.2023 ", " Info  -  version  of  program : ");
}

void wavFile(Machine& m) {
  if (m.wavDeviceOn) wavFileKey(m);
}

// A data file needs the device on and no WAV file open; wavFile tests only the device.
void dataFile(Machine& m, DataFileKind kind) {
  if (m.wavDeviceOn && !m.wav.wavFileOpen) dataFileKey(m, kind);
}
// An ActionRow function takes nothing but the machine, so these two bind the kind of file.
void textDataFile(Machine& m) { dataFile(m, DataFileKind::Text); }
void binaryDataFile(Machine& m) { dataFile(m, DataFileKind::Binary); }

// A switch that one Yes/No question turns over: Yes makes a value above 0
// into 0 and any other into 1; the picture is redrawn afterwards.
struct ToggleRow {
  // The virtual key, which for a letter is its capital.
  int key;
  // Plain function pointers let the int members and the detectRTS enum share one table.
  int (*read)(const Machine&);
  void (*write)(Machine&, int);
  bool onAbove0;        // the text says 'ON' for a value above 0 (else for any value but 0)
  // Used as a format with a single string argument, so each text needs exactly one %s.
  const char* text;     // %s: 'ON' or 'OFF'
  const char* caption;
};

// The member is a template argument, so every switch gets a function of its own whose address fits
// ToggleRow; it works for int members of Machine only.
template <int Machine::*Field>
int readSwitch(const Machine& m) {
  return m.*Field;
}
template <int Machine::*Field>
void writeSwitch(Machine& m, int v) {
  m.*Field = v;
}
// detectRTS is an enum inside quiet, out of reach of the templates above, so it has its own pair
// with casts.
int readRts(const Machine& m) { return static_cast<int>(m.quiet.detectRTS); }
void writeRts(Machine& m, int v) { m.quiet.detectRTS = static_cast<RtsDetection>(v); }

const ToggleRow kToggles[] = {
    {'C', readSwitch<&Machine::xyTablo>, writeSwitch<&Machine::xyTablo>, false,
     "mode of OUTOWC :  X-Y-tablo %s.  Change? ", " 'Otsvetka' "},
    {'L', readSwitch<&Machine::skipLoadrBlocks>, writeSwitch<&Machine::skipLoadrBlocks>, false,
     " mode of LOADP, LOADX and FORW :  skip LOADR-blocks %s.  Change? ", " Skip 256-bytes 'LOADR-blocks' "},
    {'K', readSwitch<&Machine::detectRare>, writeSwitch<&Machine::detectRare>, true,
     "    detection of rare commands :  %s.  Change?    ", " Detection of RES, INFS, WTRT, ... "},
    {'O', readSwitch<&Machine::detectOP>, writeSwitch<&Machine::detectOP>, true,
     "    detection OP :  %s.  Change?    ", " To show or not to show PC, when OP detected "},
    {'R', readRts, writeRts, true, "    detection RTS :  %s.  Change?    ",
     " To show or not to show PC, when RTS detected "},
    {'E', readSwitch<&Machine::showMinusZero>, writeSwitch<&Machine::showMinusZero>, false,
     " show E = -0 :  %s.  Change? ", " To show or not to show E = -0 "},
};

// Every other option key and what it does.
struct ActionRow {
  int key;
  void (*run)(Machine&);
};

// optionKey searches kToggles first, so a key entered in both tables would never reach its row
// here.
const ActionRow kActions[] = {
    {'4', stateRegisterB4}, {'M', memoryMode},   {'D', delayCalibration}, {'F', showFps},
    {'V', versionInfo},     {'S', segmentsInfo}, {'P', printSmallLetters}, {'A', disassembler},
    {'U', wavDevice},       {'W', wavFile},      {'T', textDataFile},     {'B', binaryDataFile},
};

// The new value comes from the number read before the question: 0 becomes 1, while 2 counts as on
// and becomes 0, so a value above 1 does not come back with the next Yes.
void toggleQuestion(Machine& m, const ToggleRow& row) {
  const int option = row.read(m);
  const bool on = row.onAbove0 ? option > 0 : option != 0;
  if (yes(m, format(row.text, onOff(on)), row.caption)) row.write(m, option > 0 ? 0 : 1);
  redrawFrame(m);
}

}  // namespace

// At most one row runs, and a key without a row does nothing. That matters for F1, whose release
// opens the picture and can then arrive here itself.
void optionKey(Machine& m, int vk) {
  for (const ToggleRow& row : kToggles)
    if (row.key == vk) return toggleQuestion(m, row);
  for (const ActionRow& row : kActions)
    if (row.key == vk) return row.run(m);
}
