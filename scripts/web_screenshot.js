// Photographs the page in headless Chromium for the README: the front panel
// with a number keyed in, the Files panel below it.
//   node scripts/web_screenshot.js [WEB_BUILD] [OUTPUT]
"use strict";

const fs = require("fs");
const path = require("path");
const { Browser, serve } = require("../tests/web/browser");

const root = path.resolve(__dirname, "..");
const webBuild = path.resolve(process.argv[2] || path.join(root, "build-web"));
const output = path.resolve(process.argv[3] || path.join(root, "docs/screenshot-web.png"));

async function main() {
  const server = await serve(webBuild);
  const browser = new Browser();
  try {
    const page = await browser.newPage();
    await page.send("Emulation.setDeviceMetricsOverride", { width: 900, height: 760, deviceScaleFactor: 1, mobile: false });
    await page.navigate(`http://127.0.0.1:${server.address().port}/?scale=1`);
    await page.eval("d328.ready");
    for (const token of ["3", ".", "1", "4", "1", "5", "9", "Shift+Up", "2", ".", "7", "1", "8", "2", "8"])
      await page.eval(`d328.press(${JSON.stringify(token)})`);
    await new Promise((r) => setTimeout(r, 500));
    fs.writeFileSync(output, await page.screenshot({ x: 0, y: 0, width: 900, height: 760 }));
    console.log(`wrote ${output}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`web_screenshot: ${e.message}`);
  process.exit(1);
});
