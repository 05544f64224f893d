// The page's Help written from docs/: the page's wording of a doc section by
// section, the links between the Help pages and the headings' ids.
// Usage: node help_pages_test.js SOURCE_DIR
// Exits 77 (skipped) when the page's packages (marked) are not installed.
"use strict";

const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");

const sourceDir = path.resolve(process.argv[2] || ".");
if (!fs.existsSync(path.join(sourceDir, "web/node_modules/marked"))) {
  console.log("skipped: the page's packages are not installed (make web)");
  process.exit(77);
}

const DOC = ["# Title", "intro", "", "## A", "text of A", "### A.1", "a1", "## B", "```", "# not a heading", "```",
             "text of B", "## C", "text of C"].join("\n");

// [what, page file, the headings and texts expected in order, lines that must be gone]
const WORDING = [
  ["a section's text replaced, the rest kept", "## A\npage's A\n",
   ["# Title", "intro", "## A", "page's A", "### A.1", "a1", "## B", "text of B", "## C"], ["text of A"]],
  ["the intro replaced", "# Title\npage's intro\n", ["# Title", "page's intro", "## A", "text of A"], ["intro"]],
  ["an empty section left out with its subsections, not the next", "## A\n\n",
   ["# Title", "intro", "## B", "text of B", "## C", "text of C"], ["## A", "text of A", "### A.1", "a1"]],
  ["a new section added at the end", "## D\ntext of D\n", ["## C", "text of C", "## D", "text of D"], []],
  ["a heading in fenced code is no section", "# not a heading\nchanged\n", null, []],
  ["the page's comment before its first heading is not shown", "<!-- a note -->\n## B\npage's B\n",
   ["# Title", "## B", "page's B", "## C"], ["text of B"]],
];

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// True when the lines occur in this order (not necessarily next to each other).
function inOrder(text, lines) {
  let at = 0;
  const all = text.split("\n");
  for (const l of lines) {
    const i = all.indexOf(l, at);
    if (i < 0) return false;
    at = i + 1;
  }
  return true;
}

async function main() {
  const help = await import(pathToFileURL(path.join(sourceDir, "web/tools/help-pages.mjs")).href);
  let failed = 0;
  const run = (name, body) => {
    try {
      body();
      console.log(`ok - ${name}`);
    } catch (e) {
      console.log(`FAILED - ${name}: ${e.message}`);
      ++failed;
    }
  };
  for (const [name, page, expected, gone] of WORDING)
    run(name, () => {
      const text = help.pageWording(DOC, page);
      if (expected) {
        check(inOrder(text, expected), `got\n${text}`);
      } else {
        // Added at the end as a new section, the doc's fenced line untouched.
        check(inOrder(text, ["```", "# not a heading", "```", "text of B", "## C", "# not a heading", "changed"]), `got\n${text}`);
      }
      check(!text.includes("<!--"), "the page file's comment is shown");
      const left = gone.filter((l) => text.split("\n").includes(l));
      check(left.length === 0, `still there: ${left.join(", ")}\n${text}`);
    });
  run("a left-out section the doc does not have stops the build", () => {
    let error = null;
    try {
      help.pageWording(DOC, "## Z\n");
    } catch (e) {
      error = e;
    }
    check(error && /Z/.test(error.message), "no error for a section the doc does not have");
  });
  // [Markdown, what the HTML must contain, what it must not]
  const LINKS = [
    ["[m](monitor.md)", '<a href="#" data-help="monitor">m</a>', "monitor.md"],
    ["[m](monitor.md#commands)", 'data-help="monitor" data-anchor="commands"', "monitor.md"],
    ["[w](wav.md)", "<p>w</p>", "<a"],
    ["[s](#source-lines)", 'data-anchor="source-lines"', 'href="#source'],
    ["[x](https://example.org/)", 'href="https://example.org/" target="_blank" rel="noopener"', 'data-help'],
    ["## `window.d328`", '<h2 id="doc-windowd328"><code>window.d328</code></h2>', "##"],
    ["## The window's monitor (Debug > Monitor)", 'id="doc-the-windows-monitor-debug--monitor"', "##"],
  ];
  for (const [markdown, has, hasNot] of LINKS)
    run(`as HTML: ${markdown}`, () => {
      const html = help.toHtml(markdown);
      check(html.includes(has) && !html.includes(hasNot), `got ${html}`);
    });
  // The docs themselves: every Help page has its title and no Markdown left.
  run("the four docs in the page's wording", () => {
    const pages = help.helpPages(path.join(sourceDir, "docs"));
    check(JSON.stringify(Object.keys(pages)) === JSON.stringify(help.PAGES), `pages ${Object.keys(pages)}`);
    for (const [name, p] of Object.entries(pages)) {
      check(p.html.startsWith("<h1 "), `${name} does not begin with its title`);
      check(!/^(#{1,6} |\|---)/m.test(p.html), `${name} keeps Markdown`);
    }
  });
  console.log(failed ? `${failed} failed` : "all passed");
  process.exit(failed ? 1 : 0);
}

main();
