#pragma once
// Keys, menu commands and pressed tokens of the page wait in a queue until
// the machine's loop (or a long tape operation pumping events) delivers them
// on the machine's thread, as the window's toolkit delivers its events. The
// queue's calls come from the page's main thread and wake the machine.
struct Machine;
class WebHost;
struct MonitorRequest;

// Queues a key of the page: down or up, its virtual key and the modifiers
// (bit 0 Shift, bit 1 Ctrl, bit 2 Caps Lock) at that moment.
void queuePageKey(bool down, int vk, int modifiers);
void queuePageMenu(int id);
// Queues text for the terminal keyboard (UTF-8, as the runner's type:): its
// codes are typed one at a time, each once the machine is stopped or waits
// for a terminal key with an empty buffer.
void queueTypedText(const char* text);
// Queues a runner token's key, pressed as the runner presses it; false when
// the token names no key.
bool queueKeyToken(const char* token);
// Queues a request of the Debug panel's monitor.
void queueMonitorRequest(const MonitorRequest& r);
// Queues a request to hear when the machine has settled after everything
// queued before it; returns the request's number (increasing).
int queueSettle();
// True while something waits in the queue (any thread).
bool pageInputWaiting();
// Delivers everything queued, in order (the machine's thread); false when
// nothing was queued.
bool deliverPageInput(Machine& m, WebHost& host);
// Tells the page up to which settle request the machine has settled, once
// nothing is queued and the machine has stopped, is closing, or runs a
// program that waits for a terminal key with an empty buffer (as the
// runner's settle ends). A box that waits is told by the page itself.
void reportSettled(const Machine& m);
