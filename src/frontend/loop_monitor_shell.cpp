// Key and menu tokens of the monitor's press, applied in a shell that runs the
// machine in its own loop: the keys go down and up, the menu items are
// chosen; the loop then runs what they started.
#include "frontend/loop_monitor_shell.h"

#include "frontend/front_end.h"

std::string LoopMonitorShell::press(const std::vector<std::string>& tokens) {
  for (const std::string& t : tokens) {
    if (t.rfind("menu:", 0) == 0) {
      if (!parseMenuToken(t.substr(5))) return "unknown token '" + t + "'";
      continue;
    }
    const std::optional<KeyToken> key = parseKeyToken(t);
    if (!key) return "unknown token '" + t + "' (the window presses keys and menu items)";
    if (key->shift || key->ctrl) return "the window presses keys without Shift or Ctrl: '" + t + "'";
  }
  for (const std::string& t : tokens) {
    if (const std::optional<MenuToken> menu = t.rfind("menu:", 0) == 0 ? parseMenuToken(t.substr(5)) : std::nullopt) {
      if (menu->withFile) answerChooser_(menu->file);
      onMenu(m_, menu->id);
      continue;
    }
    const int vk = parseKeyToken(t)->vk;
    onKeyDown(m_, vk);
    onKeyUp(m_, vk);
  }
  return "";
}

bool LoopMonitorShell::saveState(const std::string& path) { return saveStateToFile(m_, path); }
bool LoopMonitorShell::loadState(const std::string& path) { return loadStateIntoWindow(m_, path); }
