// The bridge between this shell and the page's script (page_bridge.h): the
// exports the page's script calls and the calls into the page's script.
// Texts for the page are copied (strdup) and freed by the page once read,
// since the calls run later on the page's main thread.
#include "page_bridge.h"

#include <emscripten.h>

#include <atomic>
#include <cstring>
#include <string>

#include "frontend/front_end.h"
#include "page_frames.h"
#include "page_input.h"
#include "page_monitor.h"
#include "page_protocol.h"
#include "page_waits.h"

namespace {

// The view the machine shows, for the page's taps (any thread).
std::atomic<int> shownView{kViewDisplay};
// The switches a program may need (noteSwitches), for the page's Run (any thread).
std::atomic<int> switches{0};

char* copy(const std::string& text) { return strdup(text.c_str()); }

}  // namespace

// ---- calls into the page's script ---------------------------------------------

void pageStart(const std::vector<std::string>& pictureNames) {
  // The names stay alive while the machine's thread waits for the reply.
  static std::vector<const char*> names;
  names.clear();
  for (const std::string& n : pictureNames) names.push_back(n.c_str());
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const names = [];
        for (let i = 0; i < $1; ++i) names.push(UTF8ToString(HEAPU32[($0 >> 2) + i]));
        Module.d328Page.start(names);
      },
      names.data(), int(names.size()));
}

void pageMachineReady(bool ok) { MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.machineReady($0 !== 0); }, ok ? 1 : 0); }

void pageMachineClosed() { MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.machineClosed(); }); }

void pageReportReady(const std::string& text) {
  MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.reportReady(UTF8ToString($0)); Module._free($0); }, copy(text));
}

void pageSettledUpTo(int n) { MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.settledUpTo($0); }, n); }

void pageMonitorViews(int id, const MonitorViews& v) {
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const text = (p) => { const t = UTF8ToString(p); Module._free(p); return t; };
        Module.d328Page.monitorViews($0, { answer: text($1), status: text($2), registers: text($3),
                                           disassembly: text($4), memory: text($5), output: text($6) });
      },
      id, copy(v.answer), copy(v.status), copy(v.registers), copy(v.disassembly), copy(v.memory), copy(v.output));
}

// The dialogs' texts stay alive while the machine's thread waits for the
// answer; the page reads them before its dialog opens.
void pageMessageBox(const std::string& text, const std::string& caption, int buttons, int icon) {
  MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.messageBox(UTF8ToString($0), UTF8ToString($1), $2, $3); },
                           text.c_str(), caption.c_str(), buttons, icon);
}

void pageNumberDialog(const std::string& title, const std::string& label, const std::string& note) {
  MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.numberDialog(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); },
                           title.c_str(), label.c_str(), note.c_str());
}

void pageChooseFile(bool save, const std::string& filterText, const std::string& pattern, const std::string& proposed) {
  MAIN_THREAD_ASYNC_EM_ASM(
      { Module.d328Page.chooseFile($0 !== 0, UTF8ToString($1), UTF8ToString($2), UTF8ToString($3)); }, save ? 1 : 0,
      filterText.c_str(), pattern.c_str(), proposed.c_str());
}

void pageTitle(const std::string& title) {
  MAIN_THREAD_ASYNC_EM_ASM({ document.title = UTF8ToString($0); Module._free($0); }, copy(title));
}

void pageMenuItem(int id, int checked, int enabled) {
  MAIN_THREAD_ASYNC_EM_ASM({ Module.d328Page.menuItem($0, $1, $2); }, id, checked, enabled);
}

void askPageToDraw() { MAIN_THREAD_ASYNC_EM_ASM({ Module._d328_draw(); }); }

// A copy of the quads for the page: on the page's main thread, at once.
EM_JS(void, showPatchOnPage, (int index, int x, int y, int width, int height, const float* quads, int count), {
  Module.d328Page.patch(index, x, y, width, height, HEAPF32.slice(quads >> 2, (quads >> 2) + 13 * count));
});
EM_JS(void, hidePatchOnPage, (int index), { Module.d328Page.hidePatch(index); });

void pageShowPatch(int index, int x, int y, int width, int height, const float* quads, int count) {
  showPatchOnPage(index, x, y, width, height, quads, count);
}
void pageHidePatch(int index) { hidePatchOnPage(index); }

double pageDevicePixelRatio() { return MAIN_THREAD_EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; }); }

void noteShownView(int view) { shownView.store(view, std::memory_order_relaxed); }

void noteSwitches(bool terminalOnLine, bool printerOn) {
  switches.store((terminalOnLine ? 1 : 0) | (printerOn ? 2 : 0), std::memory_order_relaxed);
}

// ---- the exports the page's script calls ----------------------------------------

extern "C" {

// A key of the page by its KeyboardEvent.code; false when the key is not one
// of the machine's key map (the browser keeps it: pageTakesKey).
EMSCRIPTEN_KEEPALIVE int d328_key(int down, const char* code, int modifiers) {
  if (!code || !pageTakesKey(code, (modifiers & kPageCtrl) != 0)) return 0;
  const int vk = virtualKeyOfDomCode(code);
  if (!vk) return 0;
  queuePageKey(down != 0, vk, modifiers);
  return 1;
}

EMSCRIPTEN_KEEPALIVE void d328_menu(int id) { queuePageMenu(id); }

EMSCRIPTEN_KEEPALIVE int d328_press(const char* token) { return queueKeyToken(token) ? 1 : 0; }

// A click or tap at (x, y) of the machine picture (840 x 595): the key drawn
// there is pressed, as its PC key would be. False off the keys or with the
// picture not shown.
EMSCRIPTEN_KEEPALIVE int d328_tap(double x, double y) {
  if (shownView.load(std::memory_order_relaxed) != kViewMachine) return 0;
  const std::string token(panelKeyAt(x, y));
  return !token.empty() && queueKeyToken(token.c_str()) ? 1 : 0;
}

// The token of the key drawn at (x, y) of the machine picture (840 x 595),
// "" off the keys or with the picture not shown; the page presses it itself
// (through its latches).
EMSCRIPTEN_KEEPALIVE const char* d328_key_at(double x, double y) {
  if (shownView.load(std::memory_order_relaxed) != kViewMachine) return "";
  return panelKeyAt(x, y).data();
}

// The panel's keys for the page's keypad, as JSON: [{row, col, label, token}].
EMSCRIPTEN_KEEPALIVE const char* d328_panel_keys() {
  static const std::string json = [] {
    std::string s = "[";
    for (int r = 0; r < kPanelKeyGrid.rows; ++r)
      for (int c = 0; c < kPanelKeyGrid.columns; ++c) {
        const std::string_view token = panelKeyToken(r, c);
        if (token.empty()) continue;
        if (s.size() > 1) s += ",";
        s += "{\"row\":" + std::to_string(r) + ",\"col\":" + std::to_string(c) + ",\"label\":\"" +
             std::string(kPanelKeyLabels[r][c]) + "\",\"token\":\"" + std::string(token) + "\"}";
      }
    return s + "]";
  }();
  return json.c_str();
}

// Text typed into the page's text field (UTF-8), for the terminal keyboard:
// one code after another, each once the machine has taken the one before.
EMSCRIPTEN_KEEPALIVE void d328_type(const char* text) { queueTypedText(text ? text : ""); }

// A request of the Debug panel's monitor (MonitorRequestKind); its answer
// and the views come through Module.d328Page.monitorViews(id, views).
EMSCRIPTEN_KEEPALIVE void d328_monitor(int id, int kind, int row, int memoryFrom, const char* line) {
  MonitorRequest r;
  const int lastKind = static_cast<int>(MonitorRequest::Kind::Views);
  r.kind = static_cast<MonitorRequest::Kind>(kind >= 0 && kind <= lastKind ? kind : lastKind);
  r.id = id;
  r.row = row;
  r.memoryFrom = memoryFrom < 0 ? 0 : memoryFrom > 32767 ? 32767 : memoryFrom;
  r.line = line ? line : "";
  queueMonitorRequest(r);
}

// Asks to hear when the machine has settled after what was queued so far
// (Module.d328Page.settledUpTo); returns the request's number.
EMSCRIPTEN_KEEPALIVE int d328_settle() { return queueSettle(); }

// The terminal's and the printer's switches as the machine stood when it
// last settled: bit 1 the terminal on line, bit 2 the printer on.
EMSCRIPTEN_KEEPALIVE int d328_switches() { return switches.load(std::memory_order_relaxed); }

// The page's reply to the machine's request; text was allocated with malloc
// (taken over) or is null.
EMSCRIPTEN_KEEPALIVE void d328_reply(int value, char* text) { takePageReply(value, text); }

// The page asks for the report; it comes through Module.d328Page.reportReady.
EMSCRIPTEN_KEEPALIVE void d328_ask_report() { askForReport(); }

// The renderer on the page's main thread (page_frames.h).
EMSCRIPTEN_KEEPALIVE int d328_start_renderer() { return startRenderer(); }
EMSCRIPTEN_KEEPALIVE void d328_draw() { drawPostedFrame(); }
EMSCRIPTEN_KEEPALIVE void d328_redraw() { redrawWhole(); }
EMSCRIPTEN_KEEPALIVE void d328_context_lost() { loseContext(); }
EMSCRIPTEN_KEEPALIVE int d328_context_restored() { return restoreContext(); }
EMSCRIPTEN_KEEPALIVE double d328_frame_stat(int which) { return frameStat(which); }

}  // extern "C"
