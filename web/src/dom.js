// The page's elements by id, and the picture's focus (where the machine's keys go).
export const $ = (id) => document.getElementById(id);

export function focusScreen() {
  $("screen").focus();
}
