#pragma once
// The scripted host of the fuzz targets as the window is (every box shown at
// once) or as the page is (the boxes of memory writes handed back through
// deferBox and shown after the instruction, as the page's loop does).
#include <deque>

#include "core/memory.h"
#include "frontend/scripted_host.h"
#include "fuzz_checks.h"

class FuzzDeferringHost : public ScriptedHost {
 public:
  bool defers = false;
  std::deque<DeferredBox> deferred;

  bool waitsAnywhere() override { return !defers; }
  void deferBox(const DeferredBox& box) override {
    fuzzCheck(defers);  // only a host that cannot wait anywhere is handed boxes
    deferred.push_back(box);
  }
  // Shows the boxes handed back, in order; none is left unanswered.
  void showDeferred(Machine& m) {
    while (!deferred.empty()) {
      const DeferredBox box = deferred.front();
      deferred.pop_front();
      showDeferredBox(m, box);
    }
  }
};
