#pragma once
// Keys and menu commands of the page wait in a queue until the machine's
// loop (or a long tape operation pumping events) delivers them, as the
// window's toolkit delivers its events: the page never calls into the
// machine while the machine waits in a sleep or a box.
struct Machine;
class WebHost;

// Queues a key of the page: down or up, its virtual key and the modifiers
// (bit 0 Shift, bit 1 Ctrl, bit 2 Caps Lock) at that moment.
void queuePageKey(bool down, int vk, int modifiers);
void queuePageMenu(int id);
// Queues a runner token's key, pressed as the runner presses it; false when
// the token names no key.
bool queueKeyToken(const char* token);
// True while something waits in the queue.
bool pageInputWaiting();
// Delivers everything queued, in order.
void deliverPageInput(Machine& m, WebHost& host);
