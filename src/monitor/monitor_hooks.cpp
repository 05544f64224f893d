// Attaching the monitor's instruction watcher while it has work.
#include "monitor/monitor_hooks.h"

#include "core/machine.h"

void MonitorHooks::update() {
  const bool wanted = history_.on || record_.on();
  if (wanted && !attached_) {
    next_ = m_.observer;
    m_.observer = this;
    attached_ = true;
  } else if (!wanted) {
    detach();
  }
}

void MonitorHooks::detach() {
  if (!attached_) return;
  if (m_.observer == this) m_.observer = next_;
  attached_ = false;
  next_ = nullptr;
}
