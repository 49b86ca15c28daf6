// The heaviest frame in the browser: 100 points, the Hermite curve, one point picked, drawn
// by the program's own frame in headless Chromium (WebGL in software) and finished each time.
// Prints one line for bench/summarize.py.
//
//   node bench/web_frame.mjs BUILD_WEB_DIR
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

import { serve } from "../scripts/serve.mjs";

// The browser test's own npm packages drive the browser here too.
const require = createRequire(path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "tests", "web", "package.json"));
const puppeteer = require("puppeteer-core");

const dir = path.resolve(process.argv[2] || "build-web");
const FRAMES = 200;
const ROUNDS = 5;

const server = await serve(dir);
const browser = await puppeteer.launch({
  executablePath: process.env.SPLINE_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader"],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 800, deviceScaleFactor: 1 });
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await page.waitForFunction(() => window.splinePage && window.splinePage.frames() > 0, { timeout: 30000 });
  const [left, top] = await page.evaluate(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    return [box.left, box.top];
  });
  // The same 100 places as the desktop's benchmark uses are not needed: any 100 spread over
  // the window give a curve of 14,850 vertices.
  for (let i = 0; i < 100; ++i) {
    await page.mouse.click(left + 20 + (i * 97) % 660, top + 20 + (i * 61) % 460);
  }
  await page.mouse.click(left + 380, top + 20, { button: "right" });
  const item = (await page.$$('[role="menu"] [role="menuitem"]'))[0];
  await item.click();
  await page.mouse.move(left + 20, top + 20);  // the first point picked
  const times = [];
  for (let round = 0; round < ROUNDS; ++round) {
    times.push(await page.evaluate((n) => window.Module._spline_web_time_frames(n), FRAMES));
  }
  times.sort((a, b) => a - b);
  console.log(`browser, heaviest frame: ${times[Math.floor(ROUNDS / 2)].toFixed(2)} ms per frame ` +
              `(median of ${ROUNDS} rounds of ${FRAMES} frames)`);
} finally {
  await browser.close();
  server.close();
}
