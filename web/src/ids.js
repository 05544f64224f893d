// The menu ids of the machine's window and the picture's size.
export const MENU = {
  display: 40001, machine: 40002, openTape: 40003, closeTape: 40004, exit: 40006, saveState: 40010, loadState: 40011,
};
export const PICTURE = { width: 840, height: 595 };
