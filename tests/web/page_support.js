// Helpers the page's checks share: conditions, waits on the page, the
// Examples menu, the indicator lines of a report.
"use strict";

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// Resolves once the page's expression is true; fails after timeoutMs.
async function waitUntil(page, expression, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await page.eval(expression)) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`still false after ${timeoutMs} ms: ${expression}`);
}

// Puts an example tape into the drive through the Examples menu, as a hand does.
async function openExample(page, name) {
  await page.click("#menubar .menu:nth-child(3) .menu-title");
  await page.click("#examples button:nth-child(" + (await page.eval(
    `[...document.querySelectorAll("#examples button")].findIndex((b) => b.textContent === ${JSON.stringify(name)}) + 1`)) + ")");
  await waitUntil(page, `!document.querySelector('[data-menu="closeTape"]').disabled`);
}

// Line 1 and 2 of the report (the indicator lines).
function indicatorLines(report) {
  return report.split("\n").filter((l) => /^line[12]=/.test(l)).join("\n");
}

module.exports = { check, waitUntil, openExample, indicatorLines };
