// Saving a state atomically and loading one into a fresh machine, checked
// before anything of the running machine changes.
#include "state/state_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/file_open.h"
#include "core/machine.h"
#include "core/memory.h"
#include "core/notice.h"
#include "core/replacing_file.h"
#include "core/text.h"
#include "state/state_fields.h"
#include "tape/tape_io.h"

namespace {

// Turns a machine into one checksummed byte string and back, and moves that string to and from
// disk. Saving encodes the running machine and hands the bytes to an atomic write; loading reads
// the whole file, decodes it into a second Machine and only then moves that over the running one.
// Both directions pass through walkMachineState, so writer and reader share one field order. The
// helpers that can fail with a reason return it as text, empty for success, and save and load turn
// that text into an error box.
constexpr char kMagic[8] = {'D', '3', '2', '8', 'S', 'T', 'A', 'T'};
constexpr size_t kHeaderBytes = 16;  // magic, version, body length
constexpr size_t kChecksumBytes = 8;

const char* const kLoadCaption = " Load state:  nothing done. ";
const char* const kSaveCaption = " Save state:  nothing done. ";

// Bytes 2C 01 00 00 give 44 + 1 * 256 = 300. The widening before the shift matters: from the fifth
// byte on, a shift would exceed an int. The caller guarantees that n bytes (at most 8) are there.
uint64_t little(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

// Inverse of little. Bits above the lowest n bytes are dropped silently, so a value must fit its
// field.
void appendLittle(std::string& s, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void refuse(Machine& m, const char* caption, const std::string& path, const std::string& reason) {
  errorBox(m, " " + path + ":  " + reason + " ", caption);
}

// The whole file, or the reason it could not be read.
std::string readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::string error;
  const int fd = openForReading(path, FileKinds::Regular, error);
  if (fd < 0) return error;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    error = std::string("cannot open the file (") + std::strerror(errno) + ")";
  } else if (static_cast<uint64_t>(st.st_size) > kStateMaxBytes) {
    error = "too big for a machine state";
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != bytes.size()) error = "the file could not be read";
  }
  ::close(fd);
  return error;
}

// Writes bytes to a temporary file beside path, makes it durable and renames
// it over path; the reason of a failure, or an empty string.
std::string writeAtomically(const std::string& path, const std::string& bytes) {
  ReplacingFile file;
  std::string why;
  if (!file.open(path, why)) return why;
  if (!writeWholly(file.fd(), bytes.data(), bytes.size())) {
    why = std::string("writing failed (") + std::strerror(errno) + ")";
    file.abandon();
    return why;
  }
  file.commit(why);
  return why;
}

// The tape of the recorded tape's name in the state file's folder, for a
// recorded path that does not exist here: a state saved elsewhere (another
// computer, the browser page) and brought here in one folder with its tape.
// Empty when there is nothing else to try. Only the recorded name's last
// part is used, so a state cannot point outside its own folder this way.
std::string tapeBesideState(const std::string& statePath, const std::string& tapePath) {
  struct stat st {};
  if (tapePath.empty() || ::stat(tapePath.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR)) return {};
  const std::filesystem::path name = std::filesystem::path(tapePath).filename();
  if (name.empty() || name == "." || name == "..") return {};
  const std::string beside = (std::filesystem::path(statePath).parent_path() / name).string();
  return beside == tapePath ? std::string() : beside;
}

// Opens the state's tape again: by its recorded path, else by its name beside
// the state file (which the tape's path then becomes); false when neither opens.
bool reopenTape(TapeState& tape, const std::string& statePath) {
  bool tooLarge = false;
  tape.fd = openTapeFile(tape.path, tooLarge);
  if (tape.fd >= 0) return true;
  const std::string beside = tapeBesideState(statePath, tape.path);
  if (beside.empty()) return false;
  tape.fd = openTapeFile(beside, tooLarge);
  if (tape.fd < 0) return false;
  tape.path = beside;
  return true;
}

}  // namespace

std::string encodeMachineState(Machine& m, uint32_t clockNow) {
  StateWriter w;
  w.clockNow = clockNow;
  walkMachineState(w, m);
  std::string file(kMagic, sizeof kMagic);
  appendLittle(file, kStateVersion, 4);
  appendLittle(file, w.bytes.size(), 4);
  file += w.bytes;
  // The sum covers header and body, so it must be taken last. A body of 1000 bytes makes a file of
  // 16 + 1000 + 8 = 1024.
  appendLittle(file, fnv1a64(reinterpret_cast<const uint8_t*>(file.data()), file.size()), 8);
  return file;
}

std::string decodeMachineState(const uint8_t* data, size_t size, Machine& out, uint32_t clockNow) {
  // Only the bytes present are compared: a file cut off inside the magic word counts as truncated,
  // not as foreign. An empty file skips the comparison, since data may then be null.
  const size_t magicSeen = size < sizeof kMagic ? size : sizeof kMagic;
  if (size > 0 && std::memcmp(data, kMagic, magicSeen) != 0) return "not a D3-28 machine state";
  if (size < kHeaderBytes + kChecksumBytes) return "the file is truncated";
  // The version is judged before length and checksum, so a file of an unknown version is refused
  // for that reason and not as damaged.
  const auto version = static_cast<uint32_t>(little(data + 8, 4));
  if (version < kStateOldestVersion || version > kStateVersion)
    return format("state format version %u; this program reads versions %u to %u", version, kStateOldestVersion,
                  kStateVersion);
  // Held in 64 bits, so even the largest 4-byte length cannot wrap the sums below.
  const uint64_t body = little(data + 12, 4);
  if (size < kHeaderBytes + body + kChecksumBytes) return "the file is truncated";
  if (size > kHeaderBytes + body + kChecksumBytes) return "the file has bytes after its end";
  const size_t checked = kHeaderBytes + body;
  if (fnv1a64(data, checked) != little(data + checked, 8)) return "the file is damaged (checksum mismatch)";
  StateReader r(data + kHeaderBytes, body);
  // Clock and version must be set before the walk, which does all its reading through r.
  r.clockNow = clockNow;
  r.version = version;
  walkMachineState(r, out);
  // The ties are tested last because they mean something only once every field has been read.
  // After any of these errors out may be partly filled.
  if (!r.ok()) return "the file is damaged (" + r.error + ")";
  if (!r.atEnd()) return "the file is damaged (more bytes than fields)";
  if (std::string e = stateConsistencyError(out); !e.empty()) return "the file is damaged (" + e + ")";
  return {};
}

bool saveMachineState(Machine& m, const std::string& path) {
  const std::string error = writeAtomically(path, encodeMachineState(m, m.host->tickCount()));
  if (error.empty()) return true;
  refuse(m, kSaveCaption, path, error);
  return false;
}

namespace {

// The loaded machine replaces m. The printer, the WAV device (its files and
// buffer), and the links to the program outside stay.
void takeOver(Machine& m, Machine& loaded) {
  loaded.printer = std::move(m.printer);
  loaded.wav = std::move(m.wav);
  loaded.host = m.host;
  loaded.observer = m.observer;
  loaded.debugStops = m.debugStops;
  loaded.watchMarks = m.watchMarks;
  loaded.inputEvents = m.inputEvents;
  m = std::move(loaded);
  memoryReplaced(m);
}

}  // namespace

std::string restoreMachineState(Machine& m, const std::string& bytes) {
  auto loaded = std::make_unique<Machine>();
  const std::string error = decodeMachineState(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *loaded,
                                               m.host->tickCount());
  if (!error.empty()) return error;
  // The tape file open now is the one the state names when it was taken from
  // this machine; another one is opened again by its path.
  if (loaded->tape.openedFileIn && m.tape.fd >= 0 && loaded->tape.path == m.tape.path) {
    loaded->tape.fd = m.tape.fd;
    m.tape.fd = -1;
  } else {
    if (loaded->tape.openedFileIn) {
      bool tooLarge = false;
      loaded->tape.fd = openTapeFile(loaded->tape.path, tooLarge);
      if (loaded->tape.fd < 0) return "the tape file " + loaded->tape.path + " cannot be opened";
    }
    if (m.tape.fd >= 0) closeTapeFile(m);
  }
  takeOver(m, *loaded);
  return {};
}

bool loadMachineState(Machine& m, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error = readWholeFile(path, bytes);
  // The state is read into a machine of its own: the running one stays as it
  // is until the whole file has been accepted.
  auto loaded = std::make_unique<Machine>();
  if (error.empty()) error = decodeMachineState(bytes.data(), bytes.size(), *loaded, m.host->tickCount());
  if (!error.empty()) {
    refuse(m, kLoadCaption, path, error);
    return false;
  }
  bool tapeMissing = false;
  if (loaded->tape.openedFileIn) {
    if (!reopenTape(loaded->tape, path)) {
      loaded->tape.openedFileIn = 0;
      loaded->tape.tapeReady = 0;
      tapeMissing = true;
    }
  }
  if (m.tape.fd >= 0) closeTapeFile(m);
  takeOver(m, *loaded);
  m.screenChanged = 1;
  if (tapeMissing)
    errorBox(m, " The tape file " + m.tape.path + " cannot be opened:  the state was loaded without tape. ",
             " Load state ");
  return true;
}
