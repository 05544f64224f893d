// Help: the docs of the keys, the assembler, the monitor and the page as
// pages in the page dialog, written from docs/ at build time and loaded when
// Help first opens. A link to another Help page opens it; a link to a
// section scrolls there.
import { ICON } from "d328-constants";
import { openDialog } from "./dialogs.js";

function scrollToSection(content, anchor) {
  const target = anchor && content.querySelector(`#doc-${CSS.escape(anchor)}`);
  if (target) target.scrollIntoView();
}

export async function showHelp(name, anchor = "") {
  const { HELP } = await import("d328-help");
  const page = HELP[name];
  if (!page) return;
  const content = document.createElement("div");
  content.className = "help";
  content.dataset.page = name;
  content.innerHTML = page.html;
  const finish = openDialog(page.title, content, ICON.none, [["OK", () => {}]], () => {});
  content.addEventListener("click", (e) => {
    const link = e.target.closest("a[data-help], a[data-anchor]");
    if (!link) return;
    e.preventDefault();
    const other = link.dataset.help;
    if (other && other !== name) finish(() => showHelp(other, link.dataset.anchor));
    else scrollToSection(content, link.dataset.anchor);
  });
  scrollToSection(content, anchor);
}
