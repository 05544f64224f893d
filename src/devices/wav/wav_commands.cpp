// The sixteen commands a program gives the WAV device by OUTO to code 174:
// timing of the encodings (2, 3, 16), the choice of an encoding (4, 8..12),
// the pulse table (5), writing the WAV file (6), the converter (1), reading
// back N (7), saving the buffer (13, 14) and the channel setting (15).
#include <algorithm>

#include "core/machine.h"
#include "core/notice.h"
#include "core/text.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_internal.h"

namespace {

const char* const kStop = " Stop machine ";

// Joins registers 0 and 1 with the high byte first: 1 and 44 give 300. Callers treat a small or
// zero result as "keep the present value".
uint32_t paramA(const WavState& w) { return 256u * w.wavParam[0] + w.wavParam[1]; }

// The parameter is the wanted dM; dC gets half of what two pulses leave, rounded down. With dF =
// 23, 177 gives dC = 65 and dM = 176. A value below 2 * dF changes nothing, and the box then shows
// the values in force.
void setDM(Machine& m) {
  WavState& w = m.wav;
  const uint32_t a = paramA(w);
  if (a >= 2 * w.dF) {
    w.dC = (a - 2 * w.dF) / 2;
    w.dM = 2 * w.dC + 2 * w.dF;
    w.dm = w.dM / 2;
  }
  deviceMessage(m, format(" dF  =  %u , dC = %u , dM = %u . ", w.dF, w.dC, w.dM), " Info ", false);
}

// The parameter has to be taken before the registers are overwritten with the answer.
void readBackTiming(WavState& w) {
  if (paramA(w) > 0) w.readStep = paramA(w);
  // Capped so that each value fits two byte registers.
  const uint32_t dF = std::min<uint32_t>(w.dF, 65535), dC = std::min<uint32_t>(w.dC, 65535);
  w.wavParam[0] = static_cast<int>(dF / 256);
  w.wavParam[1] = static_cast<int>(dF % 256);
  w.wavParam[2] = static_cast<int>(dC / 256);
  w.wavParam[3] = static_cast<int>(dC % 256);
}

// A parameter of 9 or less keeps the sample rate. Clearing pulseCount makes writeWav refuse until
// storePulse has filled the new table.
void chooseEncoding(Machine& m, int command) {
  WavState& w = m.wav;
  if (paramA(w) > 9) w.sampleRate = paramA(w);
  w.pulseBase = w.bufferCount + kPulseOffset;
  w.pulseCount = 0;
  // For storePulse this is the write position, advanced with every value.
  w.readPos = w.pulseBase;
  // Indexed by the command number: 4 gives mode 1, and 8 to 12 give modes 2 to 6. Mode 0 means
  // that no encoding is chosen.
  static const int kModeOf[13] = {0, 0, 0, 0, 1, 0, 0, 0, 2, 3, 4, 5, 6};
  w.wavMode = kModeOf[command];
}

// One pulse value: sign bit and 15-bit magnitude in wavParam1 and wavParam2.
// The table has room for 9984 values behind the codes; a value that would
// not fit (or a position the buffer does not hold) is refused and stops.
bool storePulse(Machine& m) {
  WavState& w = m.wav;
  if (!haveWavBuffer(m)) {
    deviceMessage(m, " There is no buffer with txt-data. ", kStop);
    return false;
  }
  if (w.wavMode == 0) {
    deviceMessage(m, " Ustroistvo is not ready.\n Do command 4 or 8 - 12 before. ", kStop);
    return false;
  }
  // Checked before the store below, because the buffer may have been replaced by a smaller one
  // since the position was set.
  if (w.pulseCount >= kPulseRoom || w.readPos >= bufferTotal(m)) {
    deviceMessage(m, format(" Ustroistvo is not ready.\n No room for pulse value %u .\n Do command 4 or 8 - 12 again. ",
                            w.pulseCount + 1),
                  kStop);
    return false;
  }
  // Registers 129 and 44 give 1 * 256 + 44 = 300, stored as -300 because the first exceeds 127.
  int32_t v = (w.wavParam[0] % 128) * 256 + w.wavParam[1];
  if (w.wavParam[0] > 127) v = -v;
  w.buffer.data()[w.readPos] = v;
  ++w.readPos;
  ++w.pulseCount;
  return true;
}

// The mono texts take four values and the two-channel texts five, with dm in place of dM; the
// argument lists in writeWav must match.
const char* writeQuestion(int mode) {
  switch (mode) {
    case 1:
    case 6:
      return " dF  =  %u , dC = %u , dM = %u . \n Sample rate = %u . \n Start convert txt-data to s-code-WAV ? ";
    case 2:
    case 5:
      return " dF  =  %u , dC = %u , dM = %u . \n Sample rate = %u . \n Start convert txt-data to m-code-WAV ? ";
    case 3:
      return " dF  =  %u , dC = %u , dm = %u . \n Sample rate = %u ,  dP = %u\u00B7dm .  \n Start convert txt-data to "
             "2ch-d3-28-WAV ? ";
    default:
      return " dF  =  %u , dC = %u , dm = %u . \n Sample rate = %u ,  dP = %u\u00B7dm .  \n Start convert txt-data to "
             "2ch-s-pulse-WAV ? ";
  }
}

// Returning false stops the machine, and that includes a "No" to the question.
bool writeWav(Machine& m) {
  WavState& w = m.wav;
  if (w.wavMode == 0) {
    deviceMessage(m, " Ustroistvo is not ready.\n Do command 4 or 8 - 12 and 5 before. ", kStop);
    return false;
  }
  if (w.pulseCount < 1) {
    deviceMessage(m, " Ustroistvo is not ready.\n Do command 5 before. ", kStop);
    return false;
  }
  if (paramA(w) > 0) w.dC = paramA(w);
  // The number of pulses stored decides dF, so the lengths below are derived again. With 23
  // pulses, dC = 65 and dP = 20, dM is 176, dm is 88 and the pause 1760 frames. They stay changed
  // even if the user declines.
  w.dF = w.pulseCount;
  w.dM = 2 * w.dC + 2 * w.dF;
  w.dm = w.dF + w.dC;
  w.pauseFrames = w.dP * w.dm;
  const bool mono = w.wavMode != 3 && w.wavMode != 4;
  const std::string text = mono ? format(writeQuestion(w.wavMode), w.dF, w.dC, w.dM, w.sampleRate)
                                : format(writeQuestion(w.wavMode), w.dF, w.dC, w.dm, w.sampleRate, w.dP);
  if (!deviceQuestion(m, text, " Yes - create WAV-file,  No - Stop. ")) return false;
  if (!haveWavBuffer(m)) {
    deviceMessage(m, " There is no buffer with txt-data. ", kStop);
    return false;
  }
  // The pulse table must lie inside the buffer as it is now (it may have been
  // rebuilt smaller since the encoding was chosen).
  if (uint64_t(w.pulseBase) + w.dF > bufferTotal(m)) {
    deviceMessage(m, " Ustroistvo is not ready.\n Do command 4 or 8 - 12 and 5 before. ", kStop);
    return false;
  }
  bool ok;
  if (mono) {
    ok = writeWavMono(m);
  } else {
    // The setting is read as three decimal digits: 110 swaps the channels, makes sign0 -1 and
    // leaves sign1 at +1.
    w.swapChannels = w.channelSetting / 100 > 0;
    w.sign0 = w.channelSetting % 100 > 9 ? -1 : 1;
    w.sign1 = w.channelSetting % 10 > 0 ? -1 : 1;
    ok = writeWavStereo(m);
  }
  if (!ok) deviceMessage(m, " Success == false in command 6 1401 1014 ", kStop);
  return ok;
}

// Unlike in writeWav, a "No" returns true, so the program goes on with the data untouched; only a
// missing buffer stops it.
bool convert(Machine& m) {
  WavState& w = m.wav;
  if (paramA(w) > 0) {
    w.dF = paramA(w);
    // Kept equal to dF because writeWav takes dF from pulseCount.
    w.pulseCount = w.dF;
  }
  w.dM = 2 * w.dC + 2 * w.dF;
  w.dm = w.dM / 2;
  if (!deviceQuestion(m,
                      format(" dF  =  %u , dC = %u , dM = %u . \n Transform s-code to m-code ? ", w.dF, w.dC, w.dM),
                      " Convertor s-code --> m-code "))
    return true;
  if (!haveWavBuffer(m)) {
    deviceMessage(m, " There is no buffer with wav-data. ", " Stop machine. ");
    return false;
  }
  convertScodeToMcode(w.buffer.data(), bufferTotal(m), w.dF);
  // Moves the position shared with storePulse to the start of the buffer; chooseEncoding puts it
  // behind the codes again.
  w.readPos = 0;
  return true;
}

// The low half goes to registers 0 and 1, the high half to 2 and 3: 70000 reads back as 17, 112,
// 0, 1. Without a mapped buffer the answer is 0, whatever bufferCount still holds.
void readBackCount(Machine& m) {
  WavState& w = m.wav;
  const uint32_t v = haveWavBuffer(m) ? w.bufferCount : 0;
  w.wavParam[2] = static_cast<int>((v >> 24) & 255);
  w.wavParam[3] = static_cast<int>((v >> 16) & 255);
  w.wavParam[0] = static_cast<int>((v >> 8) & 255);
  w.wavParam[1] = static_cast<int>(v & 255);
}

// Neither a missing buffer nor a failed save stops the machine; the user is only told.
void save(Machine& m, int command) {
  if (!haveWavBuffer(m)) {
    deviceMessage(m, " There is no buffer with data. ", " Nothing done ");
    return;
  }
  if (saveBuffer(m, command))
    deviceMessage(m, std::string(command == 13 ? " 001_Our_buffer.txt " : " 001_Our_buffer.bin ") + " saved, ok.",
                  " Info: ", false);
  else
    deviceMessage(m, " Buffer was not saved. ", " Error: ", false);
}

void channels(Machine& m) {
  WavState& w = m.wav;
  // The upper limit keeps the hundreds digit at 0 or 1, so 1 - s below can't wrap around.
  w.channelSetting = std::clamp(w.wavParam[3], 0, 111);
  const unsigned s = static_cast<unsigned>(w.channelSetting / 100);
  std::string text = format(" wav0:  channel %u  \n wav1:  channel %u ", s, 1 - s);
  text += w.channelSetting % 100 > 9 ? "\n sign0: -1 , " : "\n sign0: +1 , ";
  text += w.channelSetting % 10 > 0 ? " sign1: -1 " : " sign1: +1 ";
  deviceMessage(m, text, " 2-ch-d3-28-wav info: ", false);
}

void pauseLength(Machine& m) {
  WavState& w = m.wav;
  const uint32_t old = w.dP;
  // Zero selects the default of 20, the same as after a reset.
  w.dP = w.wavParam[2] > 0 ? static_cast<uint32_t>(w.wavParam[2]) : 20;
  // Uses the present dm; writeWav works the pause out again once its own dm is settled.
  w.pauseFrames = w.dP * w.dm;
  deviceMessage(m, format(" old pause:  dP = %u \u00B7 dm \n new pause:  dP = %u \u00B7 dm ", old, w.dP),
                " 2ch-d3-28_wav info: ", false);
}

}  // namespace

// Commands that can't fail, and unknown numbers, always advance.
void wavCommand(Machine& m, int command) {
  bool advance = true;
  switch (command) {
    case 1: advance = convert(m); break;
    case 2: setDM(m); break;
    case 3: readBackTiming(m.wav); break;
    case 4: case 8: case 9: case 10: case 11: case 12: chooseEncoding(m, command); break;
    case 5: advance = storePulse(m); break;
    case 6: advance = writeWav(m); break;
    case 7: readBackCount(m); break;
    case 13: case 14: save(m, command); break;
    case 15: channels(m); break;
    case 16: pauseLength(m); break;
    default: break;
  }
  // On a stop PC stays on the OUTO instruction.
  if (advance)
    m.PC += 2;
  else
    stopMachine(m);
  // Cleared on both paths, so the transfer ends even when the machine stops.
  m.ins.deviceCode = 0;
}
