// The monitor's command table, the help made from it, and reading a command
// line into the table's command and its arguments.
#include <algorithm>

#include "core/text.h"
#include "monitor/monitor.h"

// Holds the table of commands and the code that reads it. For each line, execute splits the text
// into words, walks the table from the top and calls the first entry whose full name or short form
// matches, through its member pointer, with the words left over as arguments. monitorHelp walks
// the same table, so a new entry with its handler is at once both callable and listed. Where two
// entries could match a word, the earlier one wins, so a new short form must not repeat one
// already in the table.
const std::vector<Monitor::Command>& Monitor::commands() {
  // Built at the first call and kept until the program ends, so the returned reference stays good.
  // The handlers are private members; their addresses can be taken here because this is itself a
  // member function.
  static const std::vector<Command> kCommands = {
      {"examine", "e ex", "ADDR[-ADDR]", "the instructions from ADDR on, up to the second ADDR: address, codes, mnemonic",
       &Monitor::examine},
      {"deposit", "d dep", "ADDR CODE...",
       "the codes (0701 or 701: 100 * high tetrad + low tetrad) into the cells from ADDR on; then shows them",
       &Monitor::deposit},
      {"find", "f", "CODE... [ADDR-ADDR]",
       "the places (00000-32767, or in the range) where the codes stand one after another, as lines of the listing",
       &Monitor::find},
      {"registers", "r reg", "",
       "X, Y and Z as tetrad rows, the C registers in use, R0-R15 and T0-T15 as words, PC, BP, BD, SP, the PC "
       "word and the lamps",
       &Monitor::registers},
      {"set", "", "REGISTER VALUE",
       "X, Y, Z or Cn to a number as keyed (1.5E-3); R0-R15, T0-T15 (0..65535), S0-S15 (0..255), PC, SP, BP, "
       "BD (0..32767) to a value",
       &Monitor::set},
      {"break", "b br", "ADDR [if EXPR] [count N]",
       "stop before the instruction at ADDR executes; with if, only while EXPR holds; with count, at every N-th "
       "such hit",
       &Monitor::breakAt},
      {"nobreak", "nb nobr", "ADDR|all", "remove one breakpoint, or all", &Monitor::nobreak},
      {"watch", "w wa", "ADDR[-ADDR]|Cn [if EXPR]",
       "stop when an instruction changes one of the cells (a range names the cell), or the C register n (only its "
       "own tetrads: C10 and C11 share cells); with if, only while EXPR holds",
       &Monitor::watch},
      {"nowatch", "nw nowa", "ADDR[-ADDR]|Cn|all", "remove a watch, or all", &Monitor::nowatch},
      {"show breaks", "sb", "", "the breakpoints and the watches by id, with their conditions, counts and hits",
       &Monitor::showBreaks},
      {"ignore", "", "ID N", "the breakpoint or watch ID passes over its next N hits", &Monitor::ignore},
      {"delete", "del", "ID|all", "remove the breakpoint or watch ID, or all", &Monitor::deleteStop},
      {"step", "s st", "[N]", "execute N instructions (1), each with everything the machine does between instructions",
       &Monitor::step},
      {"go", "g run", "[ADDR]", "run (from ADDR) until a stop; a stopped machine starts as GO keyed in does",
       &Monitor::go},
      {"next", "n", "", "one step; a call (JSM, JSTT, JSTF, JSR @R, TRAP) runs to its return as one step",
       &Monitor::next},
      {"finish", "fin", "", "run until the current subroutine returns (its entry leaves the register stack)",
       &Monitor::finish},
      {"until", "u un", "ADDR", "run until PC reaches ADDR", &Monitor::until},
      {"record", "", "on|off", "on: what runs is recorded so that back and reverse-go can undo it", &Monitor::record},
      {"back", "bk", "[N]", "undo the last N instructions (1); what left the machine (printer, tape, WAV) stays",
       &Monitor::back},
      {"reverse-go", "rg", "", "back to the last breakpoint or watch hit before the current instruction",
       &Monitor::reverseGo},
      {"history", "hi", "on|off|[N]",
       "on: every executed address is kept (the last 65536); N: the last N (20) executed instructions, oldest first",
       &Monitor::history},
      {"list", "l li", "[ADDR [N]]", "N instructions (10) from ADDR (PC); the line at PC is marked <- PC",
       &Monitor::list},
      {"trace", "t tr", "on|off", "while on, go and step show every instruction before it executes",
       &Monitor::trace},
      {"press", "p pr", "TOKEN...",
       "the runner's tokens (keys, menu:..., type:..., run:N, time:MS), applied as on its command line; then "
       "where PC stands, marked (stopped) when the machine no longer runs",
       &Monitor::press},
      {"symbols", "sym", "FILE", "the labels of a program (d328-asm --symbols FILE): addresses may then be labels",
       &Monitor::symbols},
      {"save state", "", "FILE", "the machine's state to FILE (as --save-state)", &Monitor::saveState},
      {"load state", "", "FILE", "the machine's state from FILE (as --load-state)", &Monitor::loadState},
      {"help", "h ?", "", "the list of commands", &Monitor::help},
      {"quit", "q exit", "", "leave the monitor; the runner then ends as usual", &Monitor::quit},
  };
  return kCommands;
}

namespace {

std::vector<std::string> wordsOf(const std::string& text) { return blankSeparatedWords(text); }

// Words are compared whole: e and ex both reach examine, but exa does not, since no prefix
// matching is done.
bool isShortForm(const Monitor::Command& c, const std::string& word) {
  for (const std::string& s : wordsOf(c.shortForms))
    if (s == word) return true;
  return false;
}

}  // namespace

std::string monitorHelp() {
  std::string out;
  for (const Monitor::Command& c : Monitor::commands()) {
    std::string shorts;
    // The first short form opens the bracket and the later ones follow a comma, so "e ex" becomes
    // " (e, ex)". With no short forms the string stays empty, and the next line then adds no
    // closing bracket.
    for (const std::string& s : wordsOf(c.shortForms)) shorts += (shorts.empty() ? " (" : ", ") + s;
    if (!shorts.empty()) shorts += ")";
    std::string form = c.name;
    form.append(shorts);
    if (*c.arguments) form.append(" ").append(c.arguments);
    // The width 34 is a minimum: the 27 characters of "examine (e, ex) ADDR[-ADDR]" are padded,
    // while the 38 of the form for watch are kept whole and push its help text to the right.
    out += format("%-34s %s\n", form.c_str(), c.help);
  }
  return out +
         "Addresses and counts are decimal (00011), hexadecimal (0x0B, $0B, 0Bh) or binary (0b1011); addresses\n"
         "also labels (loop, loop+2). Lines starting with ; or # are comments.\n";
}

std::string Monitor::execute(const std::string& text) {
  const std::vector<std::string> words = wordsOf(text);
  // The test for no words comes first because the others read words[0]. Only the first character
  // counts, so "#note" is a comment too, while a # later in the line is passed on as an argument.
  if (words.empty() || words[0][0] == ';' || words[0][0] == '#') return "";
  for (const Command& c : commands()) {
    const std::vector<std::string> name = wordsOf(c.name);
    size_t used = 0;
    // The size is compared first because std::equal reads as many words as the name has. "show
    // breaks" sets used to 2; its short form sb, tried next, sets it to 1.
    if (words.size() >= name.size() && std::equal(name.begin(), name.end(), words.begin())) used = name.size();
    if (used == 0 && isShortForm(c, words[0])) used = 1;
    // The words of the name are dropped: "d 100 0701" has used = 1 and hands deposit the arguments
    // 100 and 0701. A command given alone gets an empty list, so each handler has to check its own
    // argument count.
    if (used > 0) return (this->*c.handler)(Args(words.begin() + static_cast<long>(used), words.end()));
  }
  // The first word of a two-word command with a wrong second word.
  for (const Command& c : commands()) {
    const std::vector<std::string> name = wordsOf(c.name);
    // Reached only when no entry matched. "save x" finds the entry "save state" and answers
    // "error: save needs state FILE"; "show" alone gets "error: show needs breaks", with nothing
    // after it as that entry has no arguments.
    if (name.size() == 2 && words[0] == name[0]) {
      std::string out = "error: " + words[0] + " needs ";
      out.append(name[1]);
      if (*c.arguments) out.append(" ").append(c.arguments);
      return out + "\n";
    }
  }
  return "error: unknown command " + words[0] + " (help lists the commands)\n";
}
