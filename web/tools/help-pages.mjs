// Writes the page's Help: docs/keys.md, assembler.md, monitor.md and web.md
// as HTML (marked), in the page's wording, into an ES module the page's
// script imports when Help opens.
//
// The page's wording: docs/page/NAME.md, where there is one, changes
// docs/NAME.md section by section (a section: a heading and its text up to
// the next heading).
// * A heading of the doc with text under it: that text stands in the page
//   instead of the doc's.
// * A heading of the doc with nothing under it: the page leaves that section
//   out, with its subsections.
// * A heading the doc does not have: its section is added at the end.
//
// Links to another Help page (monitor.md, monitor.md#commands) open it in
// the Help; links to other docs become their text; headings get GitHub's ids
// after "doc-" (so that they name no element of the page).
// Usage: node help-pages.mjs DOCS_FOLDER OUTPUT.js
import fs from "node:fs";
import path from "node:path";
import { Marked } from "marked";

export const PAGES = ["keys", "assembler", "monitor", "web"];

const HEADING = /^(#{1,6})[ \t]+(.+?)[ \t]*#*[ \t]*$/;

// The sections of a Markdown text: [{heading, level, lines}], the text before
// the first heading as the section of heading null. Fenced code is not
// searched for headings.
export function sections(text) {
  const out = [{ heading: null, level: 0, lines: [] }];
  let fence = null;
  for (const line of text.split("\n")) {
    const f = /^(```|~~~)/.exec(line);
    if (f && (!fence || line.startsWith(fence))) fence = fence ? null : f[1];
    const h = fence || f ? null : HEADING.exec(line);
    if (h) out.push({ heading: h[2], level: h[1].length, lines: [line] });
    else out[out.length - 1].lines.push(line);
  }
  return out;
}

const isEmpty = (s) => s.lines.slice(s.heading === null ? 0 : 1).every((l) => l.trim() === "");

// The doc in the page's wording (the rules above).
export function pageWording(doc, page) {
  const changes = new Map(sections(page).filter((s) => s.heading !== null).map((s) => [s.heading, s]));
  const out = [];
  let leftOutBelow = 0;  // the level of a section left out, while its subsections follow
  for (const s of sections(doc)) {
    if (leftOutBelow && s.level > leftOutBelow) continue;
    leftOutBelow = 0;
    const change = s.heading === null ? undefined : changes.get(s.heading);
    if (!change) {
      out.push(...s.lines);
      continue;
    }
    changes.delete(s.heading);
    if (isEmpty(change)) {
      leftOutBelow = s.level;
      continue;
    }
    out.push(...change.lines);
  }
  for (const s of changes.values()) {
    if (isEmpty(s)) throw new Error(`the page leaves out a section the doc does not have: ${s.heading}`);
    out.push(...s.lines);
  }
  return out.join("\n");
}

// GitHub's id of a heading: lower case, blanks as dashes, no punctuation.
export function headingId(text) {
  return text.toLowerCase().replace(/[^\p{L}\p{N}\s_-]/gu, "").trim().replace(/\s/g, "-");
}

const escape = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

export function toHtml(markdown) {
  const marked = new Marked({ gfm: true });
  marked.use({
    renderer: {
      heading({ tokens, depth, text }) {
        const inner = this.parser.parseInline(tokens);
        return `<h${depth} id="doc-${escape(headingId(text))}">${inner}</h${depth}>\n`;
      },
      link({ href, title, tokens }) {
        const inner = this.parser.parseInline(tokens);
        const doc = /^(?:\.\/|docs\/)?([\w-]+)\.md(?:#([\w-]+))?$/.exec(href);
        if (doc && PAGES.includes(doc[1]))
          return `<a href="#" data-help="${doc[1]}"${doc[2] ? ` data-anchor="${escape(doc[2])}"` : ""}>${inner}</a>`;
        if (doc) return inner;
        if (href.startsWith("#")) return `<a href="#" data-anchor="${escape(href.slice(1))}">${inner}</a>`;
        const t = title ? ` title="${escape(title)}"` : "";
        return `<a href="${escape(href)}"${t} target="_blank" rel="noopener">${inner}</a>`;
      },
    },
  });
  return marked.parse(markdown);
}

// The page's Help from the docs folder: {name: {title, html}}.
export function helpPages(docs) {
  const pages = {};
  for (const name of PAGES) {
    const doc = fs.readFileSync(path.join(docs, `${name}.md`), "utf8");
    const pageFile = path.join(docs, "page", `${name}.md`);
    const text = fs.existsSync(pageFile) ? pageWording(doc, fs.readFileSync(pageFile, "utf8")) : doc;
    const title = (sections(text).find((s) => s.level === 1) || { heading: name }).heading.replace(/`/g, "");
    pages[name] = { title, html: toHtml(text) };
  }
  return pages;
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [docs, output] = process.argv.slice(2);
  if (!docs || !output) {
    console.error("usage: node help-pages.mjs DOCS_FOLDER OUTPUT.js");
    process.exit(2);
  }
  const text = "// The page's Help, written from docs/ at build time (web/tools/help-pages.mjs): not to be edited.\n" +
               `export const HELP = ${JSON.stringify(helpPages(docs))};\n`;
  fs.writeFileSync(output, text);
}
