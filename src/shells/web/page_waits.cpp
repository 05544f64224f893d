// The waits of the machine's thread on one condition variable, woken by the
// page's main thread through the bridge's exported calls.
#include "page_waits.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "frontend/front_end.h"
#include "page_bridge.h"

namespace {

using Clock = std::chrono::steady_clock;

std::mutex mutex;
std::condition_variable changed;
bool woken = false;         // input came
bool reportWanted = false;  // the page asked for the report
std::optional<PageReply> reply;
Machine* machine = nullptr;

// The runner's --report output, handed to the page.
void sendReport() {
  if (!machine) return;
  pageReportReady(screenText(*machine) + machineReport(*machine));
}

// Waits until done() holds (under the lock) or the deadline passes; a report
// asked for meanwhile is sent without ending the wait.
template <class Done>
void waitUntil(Done done, std::optional<Clock::time_point> deadline) {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    if (reportWanted) {
      reportWanted = false;
      lock.unlock();
      sendReport();
      lock.lock();
      continue;
    }
    if (done()) return;
    if (!deadline) {
      changed.wait(lock);
    } else if (changed.wait_until(lock, *deadline) == std::cv_status::timeout) {
      if (!reportWanted) return;
    }
  }
}

}  // namespace

void attachBridge(Machine& m) { machine = &m; }

PageReply awaitPageReply() {
  waitUntil([] { return reply.has_value(); }, std::nullopt);
  std::lock_guard<std::mutex> lock(mutex);
  PageReply r = std::move(*reply);
  reply.reset();
  return r;
}

void sleepOnPage(unsigned ms) {
  waitUntil([] { return false; }, Clock::now() + std::chrono::milliseconds(ms));
}

void waitForInput(unsigned ms) {
  waitUntil(
      [] {
        const bool w = woken;
        woken = false;
        return w;
      },
      Clock::now() + std::chrono::milliseconds(ms));
}

void serveReportRequest() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!reportWanted) return;
    reportWanted = false;
  }
  sendReport();
}

void wakeMachine() {
  std::lock_guard<std::mutex> lock(mutex);
  woken = true;
  changed.notify_one();
}

void takePageReply(int value, char* text) {
  std::lock_guard<std::mutex> lock(mutex);
  reply = PageReply{value, text ? std::optional<std::string>(text) : std::nullopt};
  std::free(text);
  changed.notify_one();
}

void askForReport() {
  std::lock_guard<std::mutex> lock(mutex);
  reportWanted = true;
  changed.notify_one();
}
