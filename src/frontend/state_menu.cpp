// Asking for a state file's name and saving or loading it from the File menu.
#include "frontend/state_menu.h"

#include <optional>

#include "core/machine.h"
#include "core/notice.h"
#include "state/state_file.h"
#include "frontend/display_model.h"
#include "frontend/front_end.h"
#include "frontend/window_title.h"

namespace {

const char* const kFilter = "D3-28 state files (*.d328state)";
const char* const kPattern = "*.d328state";

}  // namespace

// A failed load returns before the title, the menus or the picture are touched. After a good one
// they are set again from the loaded machine.
bool loadStateIntoWindow(Machine& m, const std::string& path) {
  if (!loadMachineState(m, path)) return false;
  const bool tape = m.tape.openedFileIn != 0;
  m.host->setTitle(windowTitleOf(m));
  // Exactly one of the two tape items is enabled, depending on whether the loaded state has a tape
  // file open.
  m.host->enableMenuItem(MENU_CLOSE_TAPE, tape);
  m.host->enableMenuItem(MENU_OPEN_TAPE, !tape);
  m.host->checkMenuItem(MENU_DISPLAY, m.display.viewMode == kViewDisplay);
  // Any view other than Display checks this item, so one of the two view items is always checked.
  m.host->checkMenuItem(MENU_MACHINE, m.display.viewMode != kViewDisplay);
  m.screenChanged = 1;
  m.host->drawAndPresent();
  return true;
}

std::string machineSnapshot(Machine& m) { return encodeMachineState(m, m.host->tickCount()); }

// restoreMachineState returns a text that is empty on success. Unlike loadStateIntoWindow, this
// leaves title and menu items alone and draws nothing itself, only marking the screen as changed.
bool restoreSnapshot(Machine& m, const std::string& snapshot) {
  if (!restoreMachineState(m, snapshot).empty()) return false;
  m.screenChanged = 1;
  return true;
}

bool saveStateToFile(Machine& m, const std::string& path) { return saveMachineState(m, path); }

void saveStateMenu(Machine& m) {
  std::optional<std::string> path = m.host->chooseFileToSave(kFilter, kPattern, "machine.d328state");
  // A cancelled chooser gives no path and ends the command without a box.
  if (!path) return;
  if (saveStateToFile(m, *path))
    question(m, " State saved to " + *path + " ", " Save state ", Buttons::Ok, Icon::Information);
}

void loadStateMenu(Machine& m) {
  std::optional<std::string> path = m.host->chooseFileToOpen(kFilter, kPattern);
  if (path) loadStateIntoWindow(m, *path);
}
