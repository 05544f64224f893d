#pragma once
// The page's two threads: the machine runs on a thread of its own (the
// program's main), the page's main thread draws, shows the dialogs and takes
// the visitor's input. The machine's thread waits here for the page: for its
// reply to a request (a box's answer, a chosen file), for input, or for time
// to pass. Every such wait also answers the page's report requests, so a
// script can read the machine while it waits in a box or a sleep.
#include <optional>
#include <string>

struct Machine;

// What the page replied: a number (a box's answer; 1 or 0) and maybe a text
// (the number dialog's field, a chosen path).
struct PageReply {
  int value = 0;
  std::optional<std::string> text;
};

// The machine whose report the page may ask for; before any wait.
void attachBridge(Machine& m);
// Waits until the page replies to the request just made.
PageReply awaitPageReply();
// Waits ms milliseconds, whatever comes meanwhile.
void sleepOnPage(unsigned ms);
// Waits until the page wakes the machine (input, a pressed token) or ms pass.
void waitForInput(unsigned ms);
// Sends the report to the page if it asked for one.
void serveReportRequest();
// The page's main thread: the machine has something to do.
void wakeMachine();
// The page's main thread: its reply to the request the machine waits on
// (text allocated with malloc, taken over here, or null).
void takePageReply(int value, char* text);
// The page's main thread: the page asks for the report (sent when the
// machine's thread next waits or passes serveReportRequest).
void askForReport();
