// The page dialog that stands for the window's boxes: the machine's message
// boxes and number dialog, the page's own questions and notices. One dialog
// is open at a time; the one that waits for an answer can also be answered
// by a script (answer(text)).
import { ANSWER, BUTTONS, ICON } from "d328-constants";
import { boxShown, handle, reply } from "./bridge.js";
import { $, focusScreen } from "./dom.js";

// The buttons of each kind of box, by their labels (the answer of each by its name).
const LABELS = {
  [BUTTONS.ok]: ["OK"], [BUTTONS.yesNo]: ["Yes", "No"], [BUTTONS.yesNoCancel]: ["Yes", "No", "Cancel"],
};
// The icon's class and its sign.
const ICONS = {
  [ICON.exclamation]: ["exclamation", "!"], [ICON.information]: ["information", "i"], [ICON.question]: ["question", "?"],
};

// The box that waits for an answer: {caption, text, buttons, answer(text)}.
let waiting = null;

// The page's own notices (a file the storage refused) wait until no box is
// open; one is shown at a time.
const notices = [];
let noticeShown = null;

// True while a dialog waits for an answer.
export const dialogWaits = () => waiting !== null || $("box").open;

// The box that waits, as {caption, text, buttons}, or null.
export function waitingBox() {
  return waiting ? { caption: waiting.caption, text: waiting.text, buttons: waiting.buttons.slice() } : null;
}

// Answers the box that waits: a button's label, or the text its own answer
// takes (the number dialog's field, a chooser's file). False when nothing
// waits or the answer fits nothing.
export function answer(text) {
  return waiting ? waiting.answer(text) : false;
}

// Opens the page dialog; each button is [label, action]. Esc or closing
// takes `onClose`; `answerText(text)` is how a script's answer reaches it
// when no button has that label. Returns finish(action), which closes it.
export function openDialog(caption, content, icon, buttons, onClose, answerText) {
  const dialog = $("box");
  // A notice of the page's own steps back for the machine's box or chooser.
  if (noticeShown) notices.unshift(noticeShown);
  noticeShown = null;
  $("box-caption").textContent = caption;
  const iconBox = $("box-icon");
  const [iconClass, sign] = ICONS[icon] || ["", ""];
  iconBox.className = iconClass;
  iconBox.textContent = sign;
  $("box-content").replaceChildren(content);
  const footer = $("box-buttons");
  footer.replaceChildren();
  let done = false;
  const finish = (action) => {
    if (done) return;
    done = true;
    waiting = null;
    dialog.close();
    boxShown(false);
    action();
    focusScreen();
    showNotice();
  };
  for (const [label, action] of buttons) {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = label;
    b.addEventListener("click", () => finish(action));
    footer.append(b);
  }
  dialog.oncancel = (e) => { e.preventDefault(); finish(onClose); };
  waiting = {
    caption,
    text: content.textContent,
    buttons: buttons.map((b) => b[0]),
    answer(text) {
      const b = buttons.find((x) => x[0].toLowerCase() === String(text).toLowerCase());
      if (b) { finish(b[1]); return true; }
      if (answerText) {
        let taken = false;
        finish(() => { taken = answerText(text); });
        return taken;
      }
      return false;
    },
  };
  dialog.showModal();
  const first = footer.querySelector("button");
  if (first) first.focus();
  boxShown(true);
  return finish;
}

// A text field whose Enter presses the dialog's button `label`.
export function fieldPressing(label) {
  const input = document.createElement("input");
  input.type = "text";
  input.addEventListener("keydown", (e) => {
    if (e.key === "Enter") { e.preventDefault(); answer(label); }
  });
  return input;
}

// A message box with the system's caption and text as they stand; the
// answer is the button's; closing it answers as its last button.
export function showBox(caption, text, buttons, icon) {
  return new Promise((resolve) => {
    const labels = LABELS[buttons] || LABELS[BUTTONS.ok];
    askQuestion(caption, text, icon, labels.map((l) => [l, () => resolve(ANSWER[l.toLowerCase()])]));
  });
}

// A box of the page's own with [label, action] buttons; closing it takes the last.
export function askQuestion(caption, text, icon, buttons) {
  const content = document.createElement("div");
  content.textContent = text;
  openDialog(caption, content, icon, buttons, buttons[buttons.length - 1][1]);
}

// A notice of the page's own, shown once no box is open.
export function notify(caption, text) {
  notices.push({ caption, text });
  showNotice();
}

function showNotice() {
  if (noticeShown || $("box").open || !notices.length) return;
  const notice = notices.shift();
  const content = document.createElement("div");
  content.textContent = notice.text;
  const closed = () => { noticeShown = null; };
  openDialog(notice.caption, content, ICON.exclamation, [["OK", closed]], closed);
  noticeShown = notice;
}

function numberDialog(title, label, note) {
  new Promise((resolve) => {
    const content = document.createElement("div");
    const labelLine = document.createElement("div");
    labelLine.textContent = label;
    const input = fieldPressing("OK");
    const noteLine = document.createElement("div");
    noteLine.className = "note";
    noteLine.textContent = note;
    content.append(labelLine, input, noteLine);
    openDialog(title, content, ICON.none, [
      ["OK", () => resolve(input.value)],
      ["Cancel", () => resolve(null)],
    ], () => resolve(null), (text) => { input.value = text; resolve(text); return true; });
    input.focus();
  }).then((field) => reply(0, field));
}

handle("messageBox", (text, caption, buttons, icon) => {
  showBox(caption, text, buttons, icon).then((a) => reply(a));
});
handle("numberDialog", numberDialog);
handle("machineClosed", () => {
  showBox("D3-28", "The machine is switched off. Reload the page to start it again.", BUTTONS.ok, ICON.information);
});
