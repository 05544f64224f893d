// Helpers the page's checks share: conditions, waits on the page, the
// Examples menu, the indicator lines of a report.
"use strict";

const { Browser } = require("./browser");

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
    `[...document.querySelectorAll("#examples button")].findIndex((b) => b.dataset.name === ${JSON.stringify(name)}) + 1`)) + ")");
  await waitUntil(page, `!document.querySelector('[data-menu="closeTape"]').disabled`);
}

// Line 1 and 2 of the report (the indicator lines).
function indicatorLines(report) {
  return report.split("\n").filter((l) => /^line[12]=/.test(l)).join("\n");
}

// Runs the cases one after another on one page of one browser (a case may
// open more) and exits: a case passes when it throws nothing and leaves no
// console problem on the page (nor in the list it returns, for problems it
// gathered elsewhere). Each case gets { page, url, browser, server, results };
// the lines it puts in results are printed after the cases.
async function runCases(cases, { server, url }) {
  const browser = new Browser();
  const results = [];
  let passed = 0, failed = 0;
  try {
    const page = await browser.newPage();
    for (const c of cases) {
      const before = page.problems.length;
      try {
        const own = (await c.body({ page, url, browser, server, results })) || [];
        const problems = [...page.problems.slice(before), ...own];
        check(problems.length === 0, `console problems:\n  ${problems.join("\n  ")}`);
        console.log(`ok - ${c.name}`);
        ++passed;
      } catch (e) {
        console.log(`FAILED - ${c.name}: ${e.message}`);
        ++failed;
      }
    }
  } catch (e) {
    console.log(`FAILED - browser: ${e.stack}\n${browser.stderr}`);
    ++failed;
  } finally {
    await browser.close();
    server.close();
  }
  for (const r of results) console.log(r);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

module.exports = { check, waitUntil, openExample, indicatorLines, runCases };
