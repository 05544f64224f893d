// The option keys of the WAV device: W opens a WAV recording, T and B a text
// or binary data file, each building the buffer at once (or closing the open
// file when asked); U switching the device off, the reset and the orderly
// close release everything.
#include "core/machine.h"
#include "core/notice.h"
#include "core/text.h"
#include "devices/wav/wav_device.h"
#include "devices/wav/wav_internal.h"

namespace {

bool askClose(Machine& m, const std::string& path, const char* caption) {
  return question(m, path, caption, Buttons::YesNo, Icon::Question) == Answer::Yes;
}

void info(Machine& m, const std::string& text, const char* caption) {
  question(m, text, caption, Buttons::Ok, Icon::Information);
}

// Texts of one kind of source file (WAV recording or data file).
struct SourceTexts {
  const char* notOpen;
  const char* built;  // with N
  const char* caption;
};

// After the chooser: builds the buffer when the file is now open and tells
// how it went.
void buildAndReport(Machine& m, bool opened, const SourceTexts& t) {
  if (!opened) {
    info(m, t.notOpen, " Info : ");
    return;
  }
  const bool built = buildBuffer(m);
  info(m, built ? format(t.built, m.wav.bufferCount) : std::string(" Failure: data-buffer not created. "), t.caption);
}

const SourceTexts kWavTexts{" Wav-file is not open. ", " Buffer with wav-data created. \n  Size of data :  %u",
                            " Creating buffer with wav-data.   Info : "};
const SourceTexts kDataTexts{" File is not open. ", " Buffer with txt-codes created. \n  Number of data :  %u",
                             " Creating buffer with txt-data.   Info : "};

}  // namespace

void wavFileKey(Machine& m) {
  WavState& w = m.wav;
  if (w.wavFileOpen) {
    if (askClose(m, w.wavPath, "  Close  the  wav-file  ?  ")) {
      closeWavFile(m);
      closeBuffer(m);
    }
    return;
  }
  closeDataFile(m);
  if (!closeBuffer(m)) return;
  openWavFile(m);
  buildAndReport(m, w.wavFileOpen, kWavTexts);
}

void dataFileKey(Machine& m, DataFileKind kind) {
  WavState& w = m.wav;
  if (w.dataFileOpen) {
    const char* caption = w.dataFileKind == DataFileKind::Binary ? "  Close  the  bin-file  ?  "
                                                                 : "  Close  the  txt-file  ?  ";
    if (askClose(m, w.dataPath, caption)) {
      closeDataFile(m);
      closeBuffer(m);
    }
    return;
  }
  if (!closeBuffer(m)) return;
  w.dataFileKind = kind;
  openDataFile(m);
  buildAndReport(m, w.dataFileOpen, kDataTexts);
}

void resetWavDeviceState(WavState& w) {
  w.wavCommand = 0;
  for (int& p : w.wavParam) p = 0;
  w.sampleRate = 44100;
  w.dF = 23;
  w.dC = 65;
  w.dM = 2 * w.dC + 2 * w.dF;
  w.dm = w.dF + w.dC;
  w.pulseCount = w.dF;
  w.wavMode = 0;
  w.channelSetting = 0;
  w.swapChannels = 0;
  w.sign0 = w.sign1 = 1;
  w.dP = 20;
  w.pauseFrames = w.dP * w.dm;
}

void resetWavDevice(Machine& m) {
  m.wavDeviceOn = 0;
  resetWavDeviceState(m.wav);
}

void releaseWavDevice(Machine& m) {
  closeWavFile(m);
  closeDataFile(m);
  closeBuffer(m);
  resetWavDeviceState(m.wav);
  m.wavDeviceOn = 0;
}
