// Puts a stored tape in the drive and runs it as a visitor would: the
// machine stopped (Enter, the panel's STOP) when it runs, the tape opened,
// the switches the program needs set (the terminal on line with F5, the
// printer on with Home: both toggle, so each is pressed only when off), PC
// at the tape's load address, then L and S in the Machine view. A program
// that talks on the terminal is left in the Display view.
import { MENU } from "d328-constants";

// S returns at once for a program that runs on; d328.settled() then says when it ends.
const START_WAIT_MS = 50;

async function view(id) {
  document.querySelector(`#menubar [data-id="${id}"]`).click();
  await window.d328.settled();
}

const SWITCHES = {
  terminal: { on: (s) => s.terminalOnLine, key: "F5" },
  printer: { on: (s) => s.printerOn, key: "Home" },
};

export async function runTape(tapeName, { needs = [], loadAt = 0, beforeStart = async () => {} } = {}) {
  const d328 = window.d328;
  if (!(await d328.ready)) return false;
  if (/^pc=\d+ mode=\d+ running=1/m.test(await d328.report())) await d328.press("Enter");
  await d328.openFile(tapeName);
  const off = needs.filter((n) => SWITCHES[n] && !SWITCHES[n].on(d328.switches()));
  if (off.length) {
    await view(MENU.display);
    for (const n of off) await d328.press(SWITCHES[n].key);
  }
  await view(MENU.machine);
  await d328.monitor(`set PC ${loadAt}`);
  await d328.press("L");
  await beforeStart();
  await d328.press("S", START_WAIT_MS);
  if (needs.includes("terminal")) await view(MENU.display);
  return true;
}
