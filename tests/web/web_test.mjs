// The browser build in Debian's headless Chromium, driven through the DevTools protocol with
// real input events (mouse moves, presses and releases, the right button, keys), checked by
// the page's pixels, its log and its console. Expected places and lines are worked out here
// (the Hermite basis, weights from signed areas), never read from the program.
//
//   SPLINE_FACTS=build/facts.json node tests/web/web_test.mjs BUILD_WEB_DIR [DESKTOP_PROGRAM]
//
// With DESKTOP_PROGRAM the same input is played on the desktop under Xvfb
// (tests/web/desktop_picture.py) and the two pictures are compared.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, beforeEach, afterEach, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

import { serve } from "../../scripts/serve.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const WEB_DIR = path.resolve(process.argv[2] || "build-web");
const DESKTOP_PROGRAM = process.argv[3] ? path.resolve(process.argv[3]) : null;
const FACTS = JSON.parse(fs.readFileSync(process.env.SPLINE_FACTS || path.join(HERE, "..", "..", "build", "facts.json")));
const OUT_DIR = process.env.SPLINE_WEB_OUT || path.join(WEB_DIR, "test-output");
const CHROMIUM = process.env.SPLINE_CHROMIUM || "/usr/bin/chromium";
const TIMEOUT_MS = 20000;  // any single outcome, on a loaded machine
const [WIDTH, HEIGHT] = [FACTS.window.width, FACTS.window.height];
const C = FACTS.colours;
const LINE = new RegExp(FACTS.line_pattern);
const S = FACTS.samples_per_segment;
const POINTS = [[90, 380], [200, 160], [340, 330], [470, 140], [610, 300]];
const REST = [660, 470];
const DOT_SIZE_CSS = FACTS.dot_size;

// ---- independent expectations

function hermiteCurve(points) {
  const n = points.length;
  const tangent = (k) => {
    const before = Math.max(k - 1, 0);
    const after = Math.min(k + 1, n - 1);
    return [points[after][0] - points[before][0], points[after][1] - points[before][1]];
  };
  const out = [];
  for (let i = 0; i + 1 < n; ++i) {
    const [t0, t1] = [tangent(i), tangent(i + 1)];
    for (let j = 0; j < S; ++j) {
      const t = j / S;
      const h = [2 * t ** 3 - 3 * t ** 2 + 1, t ** 3 - 2 * t ** 2 + t, -2 * t ** 3 + 3 * t ** 2, t ** 3 - t ** 2];
      out.push([0, 1].map((a) => h[0] * points[i][a] + h[1] * t0[a] + h[2] * points[i + 1][a] + h[3] * t1[a]));
    }
  }
  return out;
}

function distanceToSegment(p, a, b) {
  const [dx, dy] = [b[0] - a[0], b[1] - a[1]];
  const length2 = dx * dx + dy * dy;
  const t = length2 === 0 ? 0 : Math.max(0, Math.min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2));
  return Math.hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dy));
}

// Curve samples with nothing else drawn near them (no dot, no polygon edge).
function curveOnly(points, curve) {
  return curve.filter((p, k) => k % 15 === 0 &&
    Math.min(...points.map((q) => Math.hypot(p[0] - q[0], p[1] - q[1]))) >= 14 &&
    Math.min(...points.slice(1).map((q, i) => distanceToSegment(p, points[i], q))) >= 6 &&
    p[0] >= 3 && p[1] >= 3 && p[0] < WIDTH - 3 && p[1] < HEIGHT - 3);
}

// The printed line for the cursor, from signed areas; null where a weight lies so near a
// rounding tie that the program's arithmetic could round it either way.
function expectedLine(triangle, cursor) {
  const area = (a, b, c) => (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  const whole = area(...triangle);
  const [a, b, c] = triangle;
  const weights = [area(cursor, b, c) / whole, area(a, cursor, c) / whole, area(a, b, cursor) / whole];
  if (weights.some((w) => Math.abs(Math.abs(w * 100 - Math.trunc(w * 100)) - 0.5) < 1e-6)) return null;
  return printedLine(weights.map((w) => w.toFixed(2).replace("-0.00", "0.00")));
}

// The program's line for weights already written with two decimals: its format from the facts,
// each "%.2lf" one weight, without the newline.
function printedLine(texts) {
  let i = 0;
  return FACTS.line_format.replace(/%\.2lf/g, () => texts[i++]).replace(/\n$/, "");
}

// ---- the page

let server;
let browser;
let page;
let origin;
let consoleMessages;
let pageErrors;

async function waitFor(predicate, what, timeout = TIMEOUT_MS) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    last = await predicate();
    if (last === true) return;
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${timeout / 1000} s waiting until ${what}` + (last ? ` (saw ${last})` : ""));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function openPage(suffix = "", viewport = { width: 800, height: 800, deviceScaleFactor: 1 }) {
  page = await browser.newPage();
  await page.setViewport(viewport);
  consoleMessages = [];
  pageErrors = [];
  page.on("console", (message) => consoleMessages.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  const address = server.address();
  await page.goto(`http://127.0.0.1:${address.port}/index.html${suffix}`);
  await waitFor(() => page.evaluate(() => Boolean(window.splinePage && window.splinePage.frames() > 0)),
                "the first frame is presented");
  origin = await page.evaluate(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    return [box.left, box.top];
  });
}

const at = (x, y) => [origin[0] + x, origin[1] + y];

// The page at another size: its layout (the panel beside the canvas or below it) follows, and
// so the canvas's place.
async function resize(width, height) {
  await page.setViewport({ width, height, deviceScaleFactor: 1 });
  origin = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const box = document.getElementById("canvas").getBoundingClientRect();
    resolve([box.left, box.top]);
  })));
}

async function move(x, y) { await page.mouse.move(...at(x, y)); }
async function click(x, y, button = "left") {
  await move(x, y);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}
async function drag(from, path, button = "left") {
  await move(...from);
  await page.mouse.down({ button });
  for (const p of path) await move(...p);
  await page.mouse.up({ button });
}

// The window's picture (the GL canvas with the text over it) as RGB rows.
async function picture() {
  const png = PNG.sync.read(await page.screenshot({ clip: { x: origin[0], y: origin[1], width: WIDTH, height: HEIGHT } }));
  return png;
}
function pixel(png, x, y) {
  const i = (png.width * Math.round(y) + Math.round(x)) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}
const close = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 3);
// Whether pixel c shows `colour`: the colour itself or, on an anti-aliased edge, the colour over
// the background, a third of it at least (c on the line from the background to the colour: a
// one-pixel line crossing two pixels gives each about half).
const SHOWN_SHARE = 0.3;
// How much of `colour` over the background pixel c is, when it is on the way from one to the
// other (0 where it is not).
function blendOf(c, colour, under = C.background) {
  let along = 0;
  let length = 0;
  for (let i = 0; i < 3; ++i) {
    along += (c[i] - under[i]) * (colour[i] - under[i]);
    length += (colour[i] - under[i]) ** 2;
  }
  if (length === 0) return 0;
  const share = along / length;
  const off = [0, 1, 2].map((i) => Math.abs(c[i] - (under[i] + share * (colour[i] - under[i]))));
  return Math.max(...off) <= 12 ? share : 0;
}
function shows(c, colour, under = C.background) {
  if (close(c, colour)) return true;
  const share = blendOf(c, colour, under);
  return share >= SHOWN_SHARE && share <= 1.02;
}

function anyOf(png, x, y, radius, colour) {
  for (let dy = -radius; dy <= radius; ++dy) {
    for (let dx = -radius; dx <= radius; ++dx) {
      const [px, py] = [Math.round(x) + dx, Math.round(y) + dy];
      if (px >= 0 && py >= 0 && px < png.width && py < png.height && shows(pixel(png, px, py), colour)) return true;
    }
  }
  return false;
}
const same = (a, b) => a.data.equals(b.data);

async function waitPixel(x, y, colour, what, radius = 0) {
  await waitFor(async () => {
    const png = await picture();
    return anyOf(png, x, y, radius, colour) || `colour ${pixel(png, x, y)} at (${x}, ${y})`;
  }, what);
}
// A dot covers DOT by DOT pixels from (x - DOT / 2, y - DOT / 2); lines drawn over it (the
// polygon through its middle) cover a few dozen of its 100 at most.
const DOT = FACTS.dot_size;
const DOT_SHOWN = 60;
function dotPixels(png, x, y, colour = C.point) {
  const first = -Math.floor(DOT / 2);
  let count = 0;
  for (let dy = first; dy < first + DOT; ++dy) {
    for (let dx = first; dx < first + DOT; ++dx) count += close(pixel(png, x + dx, y + dy), colour) ? 1 : 0;
  }
  return count;
}
// A pixel the square under a selected point shows and its dot does not cover: two pixels
// inside the square's edge, left of and below the point.
const HIGHLIGHT_PROBE = FACTS.highlight_half_size - 2;
const highlightPixel = ([x, y]) => [x - HIGHLIGHT_PROBE, y + HIGHLIGHT_PROBE];
const hasDot = (png, x, y) => dotPixels(png, x, y) >= DOT_SHOWN;
async function waitDot(x, y, what) {
  await waitFor(async () => {
    const png = await picture();
    return hasDot(png, x, y) || `${dotPixels(png, x, y)} dot pixels at (${x}, ${y})`;
  }, what);
}
async function waitPicture(predicate, what) {
  await waitFor(async () => predicate(await picture()) || "another picture", what);
}

async function logLines() {
  return page.evaluate(() => Array.from(document.querySelectorAll('[role="log"] > *')).map((e) => e.textContent));
}
async function waitLines(count, what) {
  await waitFor(async () => {
    const lines = await logLines();
    return lines.length >= count || `${lines.length} lines`;
  }, what);
  return logLines();
}

async function menuItems() {
  return page.$$eval('[role="menu"] [role="menuitem"]', (items) => items.map((i) => i.textContent));
}
async function menuShown() {
  return page.$eval('[role="menu"]', (m) => getComputedStyle(m).display !== "none");
}
async function choose(label, openAt = [380, 20]) {
  await click(...openAt, "right");
  await waitFor(menuShown, "the menu opens");
  const items = await page.$$('[role="menu"] [role="menuitem"]');
  const labels = await menuItems();
  const index = labels.indexOf(label);
  assert.notEqual(index, -1, `no menu entry "${label}" among ${labels}`);
  const box = await items[index].boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.up();
  await waitFor(async () => !(await menuShown()), "the menu closes");
}
const LABEL = Object.fromEntries(FACTS.menu.map((e) => [e.value, e.label]));
const HERMITE = LABEL[FACTS.modes.hermite];
const BARYCENTRIC = LABEL[FACTS.modes.barycentric];
const CLEAR = LABEL[FACTS.modes.clear];

// Presses a key as the browser names it (FACTS.web_keys), with "shift+" or "ctrl+" before it
// for a modifier held.
async function key(name) {
  const parts = name.split("+");
  const base = parts.pop();
  const modifiers = parts.map((m) => ({ shift: "Shift", ctrl: "Control" })[m]);
  for (const m of modifiers) await page.keyboard.down(m);
  await page.keyboard.press(base);
  for (const m of modifiers.reverse()) await page.keyboard.up(m);
}

// Turns touch on (which reloads the page: the program's first frame is waited for again) and
// gives a finger: down at `from`, through `path`, held `hold` ms, up.
async function touchScreen() {
  await page.setViewport({ width: 800, height: 800, deviceScaleFactor: 1, hasTouch: true });
  await waitFor(() => page.evaluate(() => Boolean(window.splinePage && window.splinePage.frames() > 0)),
                "the first frame is presented");
  return async (from, path = [], hold = 0) => {
    for (let attempt = 1; ; ++attempt) {
      await page.touchscreen.touchStart(...at(...from));
      for (const p of path) await page.touchscreen.touchMove(...at(...p));
      if (hold) await new Promise((resolve) => setTimeout(resolve, hold));
      await page.touchscreen.touchEnd();
      if (hold || !(await menuShown()) || attempt === TOUCH_TRIES) return;
      await dismissLatePress();
    }
  };
}

// A busy machine can deliver a finger's moves or its lift more than half a second after it
// went down: the page then rightly takes the gesture for a long press and opens the menu,
// having placed and moved nothing. The menu is closed and the gesture made again.
const TOUCH_TRIES = 5;
async function dismissLatePress() {
  await page.keyboard.press("Escape");
  await waitFor(async () => !(await menuShown()), "the menu of a press the machine delivered late closes");
}

// The page's downloads go to a new folder of the test output's, which is returned.
async function allowDownloads(prefix) {
  const downloads = fs.mkdtempSync(path.join(OUT_DIR, prefix));
  const client = await page.target().createCDPSession();
  await client.send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  return downloads;
}

async function placePoints(points = POINTS) {
  for (const p of points) {
    await click(...p);
    await waitDot(...p, `the point at ${p} is drawn`);
  }
  await move(...REST);
}

// ---- set-up

before(async () => {
  fs.mkdirSync(OUT_DIR, { recursive: true });
  server = await serve(WEB_DIR);
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--window-size=800,800"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

beforeEach(() => openPage());

// Nothing but the program's lines on the console, and no page error, in every test.
afterEach(async () => {
  const others = consoleMessages.filter((m) => m.type !== "log" || !LINE.test(m.text));
  await page.close();
  assert.deepEqual(pageErrors, [], "page errors");
  assert.deepEqual(others, [], "the console carries something other than the program's lines");
});

// ---- the tests

test("the page: the canvas at 700 by 500, the title, four files under 1 MB", async () => {
  assert.equal(await page.title(), FACTS.window.title);
  const size = await page.$eval("#canvas", (c) => [c.getBoundingClientRect().width, c.getBoundingClientRect().height]);
  assert.deepEqual(size, [WIDTH, HEIGHT]);
  const files = ["index.html", "page.js", "spline.js", "spline.wasm"];
  const bytes = files.map((f) => fs.statSync(path.join(WEB_DIR, f)).size);
  const loaded = await page.evaluate(() => window.splinePage.firstFrameAt);
  console.log(`# sizes: ${files.map((f, i) => `${f} ${bytes[i]}`).join(", ")} bytes; ` +
              `first frame ${loaded.toFixed(0)} ms after the page began loading`);
  assert.ok(bytes.reduce((a, b) => a + b) < 1000000, `the four files take ${bytes} bytes`);
  const png = await picture();
  assert.ok(close(pixel(png, 350, 250), C.background), "the empty canvas is the background grey");
});

test("clicks place points, hover picks, left and middle drags move", async () => {
  await placePoints();
  await move(...POINTS[2]);
  await waitPixel(...highlightPixel(POINTS[2]), C.highlight, "hovering picks the point");
  await drag(POINTS[2], [[350, 300], [380, 260]]);
  await waitDot(380, 260, "the left drag moved the point");
  let png = await picture();
  assert.ok(!hasDot(png, ...POINTS[2]), "the point left its old place");
  await move(...POINTS[4]);
  await waitPixel(...highlightPixel(POINTS[4]), C.highlight, "hovering picks the last point");
  await drag(POINTS[4], [[600, 350], [590, 420]], "middle");
  await waitDot(590, 420, "the middle drag moved the point");
  png = await picture();
  assert.ok(!hasDot(png, ...POINTS[4]), "the last point left its old place");
});

test("the menu: three entries as on the desktop, each doing what it does there", async () => {
  await placePoints();
  await click(380, 20, "right");
  await waitFor(menuShown, "the right button opens the menu");
  assert.deepEqual(await menuItems(), FACTS.menu.map((e) => e.label));
  const place = await page.$eval('[role="menu"]', (m) => [parseFloat(m.style.left), parseFloat(m.style.top)]);
  assert.deepEqual(place, [380, 20], "the menu opens at the pointer");
  const prevented = await page.evaluate(() => {
    const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    document.getElementById("canvas").dispatchEvent(event);
    return event.defaultPrevented;
  });
  assert.ok(prevented, "the browser's own context menu would show over the canvas");
  await key("Escape");  // the menu's own key
  await waitFor(async () => !(await menuShown()), "Escape closes the menu");

  await choose(HERMITE);
  const curve = curveOnly(POINTS, hermiteCurve(POINTS));
  await waitFor(async () => {
    const png = await picture();
    const missing = curve.filter((p) => !anyOf(png, p[0], p[1], 2, C.curve));
    return missing.length === 0 || `no curve near ${missing.slice(0, 3).map((p) => p.map(Math.round))}`;
  }, "the curve is drawn where the Hermite formula puts it");

  // Arrows and Enter choose in the menu: down twice is the second entry.
  await click(380, 20, "right");
  await waitFor(menuShown, "the menu opens again");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await waitFor(async () => !(await menuShown()), "Enter closes the menu");
  await waitPicture((png) => !anyOf(png, ...POINTS[2], 2, C.point) && !anyOf(png, ...curve[3], 2, C.curve),
                    "the triangle mode discards the points and the curve");
  const triangle = [[140, 120], [560, 180], [260, 440]];
  for (const v of triangle) await click(...v);
  await waitPixel(320, 250, C.triangle_fill, "the triangle is filled");

  // A click elsewhere closes the menu, choosing nothing.
  await click(380, 20, "right");
  await waitFor(menuShown, "the menu opens");
  await click(650, 450);
  await waitFor(async () => !(await menuShown()), "a click elsewhere closes the menu");
  let png = await picture();
  assert.ok(close(pixel(png, 320, 250), C.triangle_fill), "the triangle stays");

  await choose(CLEAR);
  await waitPixel(320, 250, C.background, "Clear wipes the triangle");
  png = await picture();
  assert.ok(!anyOf(png, ...triangle[0], 3, C.triangle_vertex), "Clear wipes the vertices");
});

test("the press that closes the menu, held, drags as on the desktop: the picked point moves, no line is printed", async () => {
  await placePoints();
  await move(120, 420);
  await click(120, 420, "right");
  await waitFor(menuShown, "the menu opens");
  // The press lands on a point, away from the menu, and is held: the menu's close picks the
  // point and the moves drag it.
  const [x, y] = POINTS[3];
  await move(x, y);
  await page.mouse.down();
  await waitFor(async () => !(await menuShown()), "the press closes the menu");
  for (let k = 1; k <= 10; ++k) await move(x - 6 * k, y + 8 * k);
  await page.mouse.up();
  await move(...REST);
  await waitDot(x - 60, y + 80, "the held press drags the point the menu's close picked");
  assert.ok(!hasDot(await picture(), x, y), "the point left its old place");

  await choose(BARYCENTRIC);
  const triangle = [[140, 120], [560, 180], [260, 440]];
  for (const v of triangle) await click(...v);
  await waitPixel(320, 250, C.triangle_fill, "the triangle is filled");
  await click(120, 460, "right");
  await waitFor(menuShown, "the menu opens over the triangle");
  const count = (await logLines()).length;
  await move(600, 60);
  await page.mouse.down();
  await waitFor(async () => !(await menuShown()), "the press closes the menu");
  for (let k = 1; k <= 5; ++k) await move(600 - 10 * k, 60 + 10 * k);
  await page.mouse.up();
  await move(330, 260);
  await waitLines(count + 1, "the hover after the release prints");
  assert.equal((await logLines()).length, count + 1, "moves with the button held printed lines");
});

test("the barycentric lines in the log are exact, the last of a burst too", async () => {
  await choose(BARYCENTRIC);
  const triangle = [[140, 120], [560, 180], [260, 440]];
  for (const v of triangle) await click(...v);
  await waitPixel(320, 250, C.triangle_fill, "the triangle is filled");
  let count = (await logLines()).length;
  for (const cursor of [[300, 250], [150, 125], [600, 400], [333, 222]]) {
    const want = expectedLine(triangle, cursor);
    assert.ok(want, `test set-up: ${cursor} gives a tie`);
    await move(...cursor);
    const lines = await waitLines(count + 1, `the move to ${cursor} prints`);
    assert.equal(lines[lines.length - 1], want, `the line for ${cursor}`);
    count = lines.length;
  }
  // A burst of moves without waiting: the last line describes the last place.
  const burst = [];
  for (let i = 0; i < 30; ++i) burst.push([200 + 7 * i, 200 + 3 * i]);
  for (const p of burst) await move(...p);
  const last = burst[burst.length - 1];
  const want = expectedLine(triangle, last);
  await waitFor(async () => {
    const lines = await logLines();
    return lines[lines.length - 1] === want || `last line ${lines[lines.length - 1]}`;
  }, "the last line of the burst describes the last place");
  const logged = await logLines();
  const consoleLines = consoleMessages.filter((m) => m.type === "log").map((m) => m.text);
  assert.deepEqual(consoleLines, logged, "the console carries the same lines, in order");
  const scrolled = await page.$eval('[role="log"]', (l) => l.scrollTop + l.clientHeight >= l.scrollHeight - 1);
  assert.ok(scrolled, "the log is scrolled to its newest line");
  // The page as the README shows it: the triangle, its numbers and weights (b), the log.
  await key(FACTS.web_keys.barycentric[0]);
  await move(330, 260);
  await waitFor(async () => (await logLines()).slice(-1)[0] === expectedLine(triangle, [330, 260]), "the last line");
  await waitPixel(330 + 20, 260 + 20, C.overlay_text, "the weights beside the cursor", 12);
  await page.screenshot({ path: path.join(OUT_DIR, "page.png"), clip: { x: 0, y: 0, width: WIDTH + 2 * origin[0],
                                                                       height: await page.evaluate(() => document.body.scrollHeight + 16) } });
});

test("each exploring key changes the picture and pressing it again restores it; undo after Clear", async () => {
  await placePoints();
  await choose(HERMITE);
  await move(...REST);
  await waitPixel(...curveOnly(POINTS, hermiteCurve(POINTS))[2], C.curve, "the curve is drawn", 2);
  const keys = FACTS.web_keys;
  for (const action of ["help", "tangents", "samples", "all families", "comb", "status", "centripetal"]) {
    const name = keys[action][0];
    const before = await picture();
    await key(name);
    await waitPicture((png) => !same(png, before), `${name} changes the picture`);
    const back = action === "centripetal" ? keys.hermite[0] : name;
    await key(back);
    await waitPicture((png) => same(png, before), `${back} gives back the identical picture`);
  }

  // Delete and Backspace reach the program as the desktop hands them over: each removes the
  // picked point.
  for (const [name, victim] of [[keys.delete[0], POINTS[3]], [keys.delete[1], POINTS[2]]]) {
    await move(...victim);
    await waitPixel(...highlightPixel(victim), C.highlight, `the point at ${victim} is picked`);
    await key(name);
    await waitPicture((png) => !hasDot(png, ...victim), `${name} removes the picked point`);
    await key(keys.undo[0]);
    await waitDot(...victim, `undo brings the point at ${victim} back`);
  }
  await move(...REST);

  await choose(CLEAR);
  await waitPicture((png) => !anyOf(png, ...POINTS[1], 2, C.point), "Clear wipes the points");
  // On the empty canvas the help stands in the upper left, legible: navy text on its cream
  // panel (over a drawing it stands there too, the points drawn over it).
  await key(keys.help[0]);
  await waitPixel(30, 30, C.help_panel, "the help's panel", 3);
  const png = await picture();
  let text = 0;
  for (let y = 10; y < 40; ++y) for (let x = 20; x < 300; ++x) text += close(pixel(png, x, y), C.overlay_text) ? 1 : 0;
  assert.ok(text > 100, `the help's title has ${text} text pixels`);
  assert.ok(anyOf(png, 30, 300, 3, C.help_panel), "the help's panel reaches down the canvas");
  await key(keys.help[0]);
  await key(keys.undo[0]);
  await waitDot(...POINTS[1], "undo after Clear gives the points back");
});

test("the probe follows the pointer, and Space moves it on the browser's timer until pressed again", async () => {
  await placePoints();
  await choose(HERMITE);
  await move(...REST);
  await waitPixel(...curveOnly(POINTS, hermiteCurve(POINTS))[2], C.curve, "the curve is drawn", 2);
  const own = await picture();
  const keys = FACTS.web_keys;
  await key(keys.probe[0]);
  await waitPicture((png) => !same(png, own), "p shows the probe");
  // The marker, a black ring round a cream centre, at the curve's point nearest the pointer.
  const curve = hermiteCurve(POINTS);
  const pointer = [420, 300];
  await move(...pointer);
  const nearest = curve.reduce((a, b) => (Math.hypot(b[0] - pointer[0], b[1] - pointer[1]) <
                                          Math.hypot(a[0] - pointer[0], a[1] - pointer[1]) ? b : a));
  await waitPicture((png) => anyOf(png, ...nearest.map(Math.round), 1, C.help_panel) &&
                             anyOf(png, ...nearest.map(Math.round), 6, C.probe), "the marker nearest the pointer");
  // Moving: the picture keeps changing; stopped: it stays.
  await key(keys["probe moving"][0]);
  let last = await picture();
  for (let k = 0; k < 3; ++k) {
    await waitPicture((png) => !same(png, last), "the moving probe draws a new picture");
    last = await picture();
  }
  await key(keys["probe moving"][0]);
  await waitFor(async () => {
    const a = await picture();
    await new Promise((resolve) => setTimeout(resolve, 300));
    return same(a, await picture()) || "still moving";
  }, "Space again stops the probe");
  await move(...REST);
  await key(keys.probe[0]);
  await waitPicture((png) => same(png, own), "p again gives back the identical picture");
});

test("the drawing lives in the address: a reload and the link opened anew give the same picture", async () => {
  const entries = await page.evaluate(() => history.length);
  await placePoints();
  await choose(HERMITE);
  await move(...REST);
  await waitPixel(...curveOnly(POINTS, hermiteCurve(POINTS))[2], C.curve, "the curve is drawn", 2);
  const before = await picture();
  await key(FACTS.web_keys.tangents[0]);
  await waitPicture((png) => !same(png, before), "t shows the tangents");
  const drawn = await picture();
  // The address holds the drawing: the points, the mode and the view, without a history entry.
  await waitFor(async () => {
    const drawing = await page.evaluate(() => {
      const code = location.hash.slice(1).replace(/-/g, "+").replace(/_/g, "/");
      return code ? JSON.parse(new TextDecoder().decode(Uint8Array.from(atob(code), (c) => c.charCodeAt(0)))) : null;
    });
    return (drawing && drawing.mode === "hermite" && drawing.points.length === POINTS.length && drawing.view.tangents) ||
           `the address holds ${JSON.stringify(drawing)}`;
  }, "the address holds the drawing");
  assert.equal(await page.evaluate(() => history.length), entries, "no history entries added");
  const link = page.url();
  await page.reload();
  await waitFor(() => page.evaluate(() => window.splinePage.frames() > 0), "the reloaded page draws");
  await move(...REST);
  await waitPicture((png) => same(png, drawn), "the reload gives the same picture");
  // The link opened in a new page.
  await page.close();
  await openPage(link.slice(link.indexOf("#")));
  await move(...REST);
  await waitPicture((png) => same(png, drawn), "the link opened anew gives the same picture");
});

test("a change made just before a reload is kept: the address is written as the change is made", async () => {
  await placePoints(POINTS.slice(0, 2));
  for (let round = 0; round < 5; ++round) {
    const p = [120 + 90 * round, 420];
    const points = round + 3;
    await click(...p);
    // Once the program has the point (the press handled: a busy browser may hold the input a
    // while), at once, no frame waited for, the page reloads.
    await waitFor(async () => (await page.evaluate(
      () => JSON.parse(Module.ccall("spline_drawing_text", "string", [], [])).points.length)) === points || "fewer points",
    `the program has point ${points}`);
    await page.reload();
    await waitFor(() => page.evaluate(() => window.splinePage.frames() > 0), "the reloaded page draws");
    await move(...REST);
    await waitDot(...p, `the point placed just before reload ${round + 1} is there`);
  }
});

test("a bad link says so on the page and leaves the canvas empty, throwing nothing", async () => {
  for (const suffix of ["#not*a*drawing", "#" + Buffer.from('{"format": "spline-drawing", "version": 9}').toString("base64url")]) {
    await page.close();
    await openPage(suffix);
    const said = await page.$eval("#message", (m) => m.textContent);
    assert.match(said, /the link holds no drawing|is not a drawing this page can open/, said);
    const png = await picture();
    assert.ok(close(pixel(png, 350, 250), C.background) && !anyOf(png, ...POINTS[0], 3, C.point), "the canvas is empty");
    // What it could not read stays in the address (a reload tries it again) until the drawing
    // changes: a hover and a frame, and a key that changes nothing, keep it.
    await move(...REST);
    await key("Escape");
    await waitPicture((png) => close(pixel(png, 350, 250), C.background), "the frames after the keys are drawn");
    assert.equal(await page.evaluate(() => location.hash), suffix, "the address the page could not read is kept");
    await click(...POINTS[0]);
    await waitFor(async () => (await page.evaluate(() => location.hash)) !== suffix || "unchanged",
                  "a change made on the page is written over it");
  }
});

test("a link pasted into the tab opens its drawing as one change undo takes back; a bad one says so and the address is put back", async () => {
  await placePoints(POINTS.slice(0, 2));
  await waitFor(() => page.evaluate(() => location.hash.length > 1), "the address holds the drawing");
  const other = { format: "spline-drawing", version: 1, mode: "none", points: [[500, 100], [550, 400], [620, 200]] };
  await page.evaluate((code) => { location.hash = code; }, "#" + Buffer.from(JSON.stringify(other)).toString("base64url"));
  await move(...REST);
  for (const p of other.points) await waitDot(...p, `the pasted link's point at ${p} is drawn`);
  assert.ok(!hasDot(await picture(), ...POINTS[0]), "the drawing on screen was replaced");
  await key(FACTS.web_keys.undo[0]);
  await waitDot(...POINTS[0], "undo takes the pasted drawing back");
  // With titles: undo of a pasted link gives the title back too, in the field and the page's name.
  await page.click("#title");
  await page.keyboard.type("Alpha");
  await waitFor(async () => (await page.title()) === "Alpha - Spline" || await page.title(), "the page is named Alpha");
  const charlie = { ...other, title: "Charlie" };
  await page.evaluate((code) => { location.hash = code; }, "#" + Buffer.from(JSON.stringify(charlie)).toString("base64url"));
  await waitFor(async () => (await page.$eval("#title", (f) => f.value)) === "Charlie" || "not yet", "the link's title is shown");
  await page.focus("#canvas");
  await key(FACTS.web_keys.undo[0]);
  await waitFor(async () => (await page.$eval("#title", (f) => f.value)) === "Alpha" || await page.$eval("#title", (f) => f.value),
                "undo gives the title back to the field");
  assert.equal(await page.title(), "Alpha - Spline", "and to the page's name");
  await waitDot(...POINTS[0], "and the drawing");
  await key(FACTS.web_keys.redo[0]);
  await waitFor(async () => (await page.$eval("#title", (f) => f.value)) === "Charlie" || "not yet", "redo gives Charlie again");
  // A bad link: the page says so, the drawing stays, the address holds the drawing on screen again.
  const before = await picture();
  const shown = await page.evaluate(() => location.hash);
  await page.evaluate(() => { location.hash = "#not*a*drawing"; });
  await waitFor(async () => /the link holds no drawing/.test(await page.$eval("#message", (m) => m.textContent)),
                "the page says the link holds no drawing");
  await waitFor(async () => (await page.evaluate(() => location.hash)) === shown, "the address is put back");
  assert.ok(same(await picture(), before), "the drawing on screen is unchanged");
});

// Shown once its first entry has the focus from the arrow key: a later outcome that only an open
// menu gives, so a check that the menu is still open never rests on a fixed wait.
async function menuStillOpen(what) {
  await page.keyboard.press("ArrowDown");
  await waitFor(() => page.evaluate(() => document.activeElement?.getAttribute("role") === "menuitem") || "no entry focused",
                what);
  assert.ok(await menuShown(), what);
}

test("the menu lies wholly inside the page's visible area wherever it opens, and its release chooses nothing there", async () => {
  await placePoints(POINTS.slice(0, 3));
  const drawn = await picture();
  for (const [x, y] of [[690, 490], [690, 10], [5, 490], [350, 250]]) {
    await click(x, y, "right");
    await waitFor(menuShown, `the menu opens at ${x}, ${y}`);
    const [box, view] = await page.evaluate(() => {
      const r = document.getElementById("menu").getBoundingClientRect();
      return [[r.left, r.top, r.right, r.bottom], [window.innerWidth, window.innerHeight]];
    });
    assert.ok(box[0] >= 0 && box[1] >= 0 && box[2] <= view[0] && box[3] <= view[1],
              `the menu at ${box} runs off the ${view} page`);
    // Moved back into view it may stand under the pointer: the release chose nothing.
    await menuStillOpen(`the release at ${x}, ${y} chose no entry`);
    await page.keyboard.press("Escape");
    await waitFor(async () => !(await menuShown()), "Escape closes the menu");
  }
  await move(...REST);
  await waitPicture((png) => same(png, drawn), "the drawing is as it was: nothing was chosen");
  // In a page that ends just below the canvas (a laptop's, a tablet's) the menu opened at the
  // lower corner is moved up under the pointer: the release there still chooses nothing.
  const bottom = await page.evaluate(() => Math.ceil(document.getElementById("canvas").getBoundingClientRect().bottom));
  await page.setViewport({ width: 800, height: bottom + 4, deviceScaleFactor: 1 });
  await waitFor(async () => (await page.evaluate(() => window.innerHeight)) === bottom + 4 || "not yet", "the page is shorter");
  await page.evaluate(() => window.scrollTo(0, 0));
  for (const [x, y] of [[690, 490], [680, 496]]) {
    await click(x, y, "right");
    await waitFor(menuShown, `the menu opens at ${x}, ${y}`);
    const under = await page.evaluate(([cx, cy]) => Boolean(document.elementFromPoint(cx, cy)?.closest('[role="menuitem"]')),
                                      at(x, y));
    assert.ok(under, `test set-up: the menu moved into view lies under the pointer at ${x}, ${y}`);
    await menuStillOpen(`the release at ${x}, ${y} over an entry chose nothing`);
    await page.keyboard.press("Escape");
    await waitFor(async () => !(await menuShown()), "Escape closes the menu");
  }
  await move(...REST);
  await waitPicture((png) => same(png, drawn), "the drawing is still as it was");
});

test("touch: a long press at the canvas's corner opens the menu, and the lift chooses nothing", async () => {
  const touch = await touchScreen();
  for (const p of POINTS.slice(0, 3)) {
    await touch(p);
    await waitDot(...p, `a tap at ${p} places a point`);
  }
  const drawn = await picture();
  // A page that ends just below the canvas, as a tablet's: the menu is moved up under the finger.
  const bottom = await page.evaluate(() => Math.ceil(document.getElementById("canvas").getBoundingClientRect().bottom));
  await page.setViewport({ width: 800, height: bottom + 4, deviceScaleFactor: 1, hasTouch: true });
  await waitFor(async () => (await page.evaluate(() => window.innerHeight)) === bottom + 4 || "not yet", "the page is shorter");
  await touch([692, 492], [], 900);
  await waitFor(menuShown, "a long press at the corner opens the menu");
  assert.ok(await page.evaluate(([cx, cy]) => Boolean(document.elementFromPoint(cx, cy)?.closest('[role="menuitem"]')),
                                at(692, 492)), "test set-up: the menu lies under the finger");
  await menuStillOpen("the lift over the menu chose no entry");
  await page.keyboard.press("Escape");
  await waitFor(async () => !(await menuShown()), "Escape closes the menu");
  assert.ok(same(await picture(), drawn), "the drawing is as it was (Clear was not chosen)");
});

test("the page's downloads are the drawing and its picture; a file opened or dropped replaces the drawing", async () => {
  const downloads = await allowDownloads("downloads-");
  const downloaded = async (name) => {
    const file = path.join(downloads, name);
    await waitFor(() => fs.existsSync(file) || "not yet", `${name} is downloaded`);
    await waitFor(() => {
      try { return fs.statSync(file).size > 0 || "empty"; } catch (e) { return "gone"; }
    }, `${name} is written`);
    return fs.readFileSync(file);
  };
  await placePoints();
  await choose(HERMITE);
  await move(...REST);
  await waitPixel(...curveOnly(POINTS, hermiteCurve(POINTS))[2], C.curve, "the curve is drawn", 2);
  await page.click("#download-drawing");
  const drawing = JSON.parse((await downloaded("spline.json")).toString("utf8"));
  assert.equal(drawing.format, "spline-drawing");
  assert.equal(drawing.mode, "hermite");
  assert.deepEqual(drawing.points, POINTS);
  await page.click("#download-svg");
  const svg = (await downloaded("spline.svg")).toString("utf8");
  assert.match(svg, /^<\?xml[^]*<svg [^>]*width="700" height="500"[^]*<\/svg>\s*$/);
  await page.click("#download-png");
  const png = PNG.sync.read(await downloaded("spline.png"));
  assert.deepEqual([png.width, png.height], [WIDTH, HEIGHT]);
  // (The polygon runs over each dot's middle, as in the window.)
  for (const p of POINTS) assert.ok(anyOf(png, ...p, 3, C.point), `the PNG has the dot at ${p}`);
  // Ctrl+S downloads the drawing too (the browser's own saving of the page does not start).
  fs.rmSync(path.join(downloads, "spline.json"));
  await key("ctrl+s");
  assert.deepEqual(JSON.parse((await downloaded("spline.json")).toString("utf8")).points, POINTS);

  // A file picked: a triangle replaces the points.
  const triangle = [[140, 120], [560, 180], [260, 440]];
  const triangleFile = path.join(downloads, "triangle.json");
  fs.writeFileSync(triangleFile, JSON.stringify({ format: "spline-drawing", version: 1, mode: "barycentric", triangle }));
  await (await page.$("#open-file")).uploadFile(triangleFile);
  await waitPixel(320, 250, C.triangle_fill, "the picked file's triangle is drawn");
  const opened = await picture();
  // A bad file: a message, the drawing unchanged.
  const badFile = path.join(downloads, "bad.json");
  fs.writeFileSync(badFile, '{"format": "spline-drawing", "version": 1, "mode": "hermite", "points": [[1, 2], [3,]]}');
  await (await page.$("#open-file")).uploadFile(badFile);
  await waitFor(async () => (await page.$eval("#message", (m) => m.textContent)).includes("bad.json is not a drawing") ||
                "no message yet", "a bad file says so");
  assert.ok(same(await picture(), opened), "the drawing on screen is unchanged");
  // Dropped onto the canvas: the points again.
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], "dropped.json", { type: "application/json" }));
    document.getElementById("canvas").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, JSON.stringify(drawing));
  await waitDot(...POINTS[2], "the dropped drawing's points are drawn");
  await waitFor(async () => !anyOf(await picture(), 320, 250, 1, C.triangle_fill) || "the triangle", "the triangle is gone");
});

test("pictures for print: the PNG at the canvas's own pixels, or at 1x, 2x or 4x, sharp at each scale", async () => {
  await resize(1600, 1000);
  const downloads = await allowDownloads("png-");
  await placePoints();
  await page.click("#fit");
  await waitFor(async () => (await page.$eval("#canvas", (c) => c.width)) > WIDTH * 1.5 || "not yet", "Fit makes the canvas larger");
  const backing = await page.$eval("#canvas", (c) => [c.width, c.height]);
  // The dot at POINTS[0]: its left edge, on a row below its middle where no line crosses it.
  const [x, y] = POINTS[0];
  const edge = x - Math.floor(DOT / 2);
  for (const [choice, size] of [["0", backing], ["1", [WIDTH, HEIGHT]], ["2", [2 * WIDTH, 2 * HEIGHT]], ["4", [4 * WIDTH, 4 * HEIGHT]]]) {
    const file = path.join(downloads, "spline.png");
    if (fs.existsSync(file)) fs.rmSync(file);
    await page.select("#png-scale", choice);
    await page.click("#download-png");
    await waitFor(() => { try { return fs.statSync(file).size > 0 || "empty"; } catch (e) { return "not yet"; } },
                  `the PNG at ${choice} is downloaded`);
    let png = null;
    await waitFor(() => { try { png = PNG.sync.read(fs.readFileSync(file)); return true; } catch (e) { return "still being written"; } },
                  "the PNG is whole");
    assert.deepEqual([png.width, png.height], size, `the PNG's size with ${choice}`);
    const k = png.width / WIDTH;
    // Across the dot's left edge, from three pixels outside to three inside (at this scale):
    // the background, then the dot, with at most one pixel between them. A picture enlarged
    // from 700 by 500 would blur the edge over several pixels.
    const row = Math.round((y + 2) * k);
    const between = [];
    for (let px = Math.round((edge - 3) * k); px < Math.round((edge + 3) * k); ++px) {
      const c = pixel(png, px, row);
      if (!close(c, C.background) && !close(c, C.point)) between.push(c);
    }
    assert.ok(between.length <= 1, `the dot's edge at ${choice} is blurred over ${between.length} pixels`);
    assert.ok(close(pixel(png, Math.round(x * k), row), C.point), `the dot is drawn at ${choice}`);
  }
});

test("u typed exactly: the field beside the canvas puts the probe at u; a refused number says why and changes nothing", async () => {
  await placePoints();
  await choose(HERMITE);
  await move(...REST);
  await page.click("#probe-u");
  await page.keyboard.type("2.5");
  await page.keyboard.press("Enter");
  await waitFor(async () => (await page.$eval("#message", (m) => m.textContent)) === "the probe is at u = 2.5" ||
                await page.$eval("#message", (m) => m.textContent), "the page says where the probe went");
  // The probe's marker stands on the curve's point at u = 2.5: piece 3 (points 2 to 3) at t = 0.5,
  // worked out here from the Hermite basis.
  const curve = hermiteCurve(POINTS);
  const at = curve[2 * S + S / 2];
  await waitPixel(...at, C.probe, "the probe's marker is at u = 2.5", 3);
  assert.equal(await page.evaluate(() => document.activeElement.id), "probe-u", "the field keeps the focus");
  const placed = await picture();
  for (const bad of ["9", "abc"]) {
    await page.click("#probe-u", { clickCount: 3 });
    await page.keyboard.type(bad);
    await page.keyboard.press("Enter");
    await waitFor(async () => (await page.$eval("#message", (m) => m.className)) === "error" &&
                  (await page.$eval("#message", (m) => m.textContent)).startsWith(`"${bad}"`) ||
                  await page.$eval("#message", (m) => m.textContent), `"${bad}" is refused`);
    assert.ok(same(await picture(), placed), `"${bad}" changes nothing`);
  }
});

test("u typed in the field is kept: the address holds it, and a reload puts the probe there again, held", async () => {
  await placePoints(POINTS);
  await choose(HERMITE);
  await page.click("#probe-u");
  await page.keyboard.type("1.5");
  await page.keyboard.press("Enter");
  const u = async () => page.evaluate(() => {
    const text = Module.ccall("spline_drawing_text", "string", [], []);
    const kept = JSON.parse(text);
    return kept.steps ? kept.steps[kept.step - 1].u : 0;
  });
  await waitFor(async () => (await u()) === 1.5 || `u ${await u()}`, "the lesson holds u = 1.5");
  await move(...POINTS[3]);
  await move(...REST);
  await page.reload();
  await waitFor(() => page.evaluate(() => Boolean(window.splinePage && window.splinePage.frames() > 0)), "the page reloads");
  await waitFor(async () => (await u()) === 1.5 || `u ${await u()}`, "the reload keeps u = 1.5");
  await move(...POINTS[1]);
  await move(...REST);
  assert.equal(await u(), 1.5, "a hover does not move the probe a number put");
});

test("closed curves: c closes the polygon and the curve as one change undo takes back; the address keeps the loop", async () => {
  await placePoints();
  await choose(HERMITE);
  await move(...REST);
  const open = await picture();
  const [first, last] = [POINTS[0], POINTS[POINTS.length - 1]];
  const middle = [(first[0] + last[0]) / 2, (first[1] + last[1]) / 2];
  await page.focus("#canvas");
  await key(FACTS.web_keys.closed[0]);
  await waitPixel(...middle, C.polygon, "the polygon's closing edge is drawn", 2);
  const closed = await picture();
  await key(FACTS.web_keys.undo[0]);
  await waitPicture((png) => same(png, open), "undo opens the loop: the picture before");
  await key(FACTS.web_keys.redo[0]);
  await waitPicture((png) => same(png, closed), "redo closes it again");
  await waitFor(async () => JSON.parse(Buffer.from((await page.evaluate(() => location.hash)).slice(1), "base64url").toString()).closed === true ||
                "not in the address", "the address keeps the loop");
  await page.reload();
  await waitFor(() => page.evaluate(() => Boolean(window.splinePage && window.splinePage.frames() > 0)), "the first frame after the reload");
  await move(...REST);
  await waitPicture((png) => same(png, closed), "the reloaded page draws the same loop");
});

test("thick lines for a projector: the button and the key double every line and dot, the picture downloaded too", async () => {
  const downloads = await allowDownloads("thick-");
  await placePoints();
  await choose(HERMITE);
  await move(...REST);
  await waitPixel(...curveOnly(POINTS, hermiteCurve(POINTS))[2], C.curve, "the curve is drawn", 2);
  const thin = await picture();
  // A dot's 20 by 20 square (lines cross it: more than a thin dot's 100 pixels of it show its
  // colour), and the polygon round the middle of its first edge.
  const dotCount = (png, [x, y]) => {
    let n = 0;
    for (let dy = -10; dy < 10; ++dy) for (let dx = -10; dx < 10; ++dx) n += shows(pixel(png, x + dx, y + dy), C.point) ? 1 : 0;
    return n;
  };
  const middle = [(POINTS[0][0] + POINTS[1][0]) / 2, (POINTS[0][1] + POINTS[1][1]) / 2];
  const lineCount = (png) => {
    let n = 0;
    for (let dy = -5; dy <= 5; ++dy) for (let dx = -5; dx <= 5; ++dx) n += shows(pixel(png, middle[0] + dx, middle[1] + dy), C.polygon) ? 1 : 0;
    return n;
  };
  assert.ok(dotCount(thin, POINTS[2]) <= 100, "a dot is 10 by 10");
  const thinLine = lineCount(thin);
  assert.ok(thinLine > 0, "test set-up: the polygon passes the place looked at");
  const names = await page.$$eval("button.key", (all) => all.map((b) => b.textContent));
  const index = names.findIndex((n) => n.startsWith("w") && n.includes("thick lines"));
  assert.notEqual(index, -1, `a button for thick lines (buttons: ${names.join(" | ")})`);
  (await page.$$("button.key"))[index].click();
  await waitPicture((png) => dotCount(png, POINTS[2]) >= 200 && lineCount(png) >= 1.7 * thinLine,
                    "the button draws dots twice as large and lines twice as wide");
  assert.equal(await page.$$eval("button.key", (all, i) => all[i].getAttribute("aria-pressed"), index), "true");
  // The PNG at 1x follows: its dots are 20 pixels.
  await page.select("#png-scale", "1");
  await page.click("#download-png");
  const file = path.join(downloads, "spline.png");
  let png = null;
  await waitFor(() => { try { png = PNG.sync.read(fs.readFileSync(file)); return true; } catch (e) { return "not yet"; } },
                "the PNG is downloaded");
  assert.ok(dotCount(png, POINTS[2]) >= 200, "the downloaded picture's dots are twice as large");
  // The key gives the thin picture back.
  await page.focus("#canvas");
  await key(FACTS.web_keys["thick lines"][0]);
  await move(...REST);
  await waitPicture((p) => same(p, thin), "w again gives back exactly the picture before");
});

test("names: the title field names the page and the downloads, and the address keeps it", async () => {
  const downloads = await allowDownloads("titled-");
  await placePoints(POINTS.slice(0, 3));
  assert.equal(await page.$eval("#title", (f) => f.value), "");
  await page.click("#title");
  await page.keyboard.type("Lesson 3: a/b?");
  await waitFor(async () => (await page.title()) === "Lesson 3: a/b? - Spline" || await page.title(), "the page is named after the title");
  const before = await picture();
  assert.ok(same(before, await picture()), "typing in the field reaches the program as no key");
  // Each download named after the title, made safe for file systems.
  const safe = "Lesson 3- a-b-";
  for (const [button, extension] of [["#download-drawing", "json"], ["#download-svg", "svg"], ["#download-png", "png"]]) {
    await page.click(button);
    const file = path.join(downloads, `${safe}.${extension}`);
    await waitFor(() => { try { return fs.statSync(file).size > 0 || "empty"; } catch (e) { return fs.readdirSync(downloads).join(", ") || "none"; } },
                  `the ${extension} download is named ${safe}.${extension}`);
  }
  const kept = JSON.parse(fs.readFileSync(path.join(downloads, `${safe}.json`), "utf8"));
  assert.equal(kept.title, "Lesson 3: a/b?");
  assert.deepEqual(kept.points, POINTS.slice(0, 3));
  // The address keeps the title: a reload shows it in the field and the page's name.
  await waitFor(async () => (await page.evaluate(() => location.hash)).length > 1 || "no address", "the address is written");
  await page.reload();
  await waitFor(() => page.evaluate(() => Boolean(window.splinePage && window.splinePage.frames() > 0)), "the first frame after the reload");
  assert.equal(await page.$eval("#title", (f) => f.value), "Lesson 3: a/b?");
  assert.equal(await page.title(), "Lesson 3: a/b? - Spline");
  // Emptied, the title goes: the page is Spline again and the downloads spline.*.
  await page.click("#title", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await waitFor(async () => (await page.title()) === "Spline" || await page.title(), "without a title the page is Spline");
  await page.click("#download-drawing");
  const plain = path.join(downloads, "spline.json");
  await waitFor(() => { try { return fs.statSync(plain).size > 0 || "empty"; } catch (e) { return "not yet"; } }, "spline.json is downloaded");
  assert.equal(JSON.parse(fs.readFileSync(plain, "utf8")).title, undefined, "a drawing without a title has no title key");
  // Names Windows keeps for devices, whatever follows them, and marks that turn text around.
  for (const [title, name] of [["con.txt", "_con.txt"], ["nul.tar", "_nul.tar"], ["COM\u00b9", "_COM\u00b9"],
                               ["Lpt2 .x", "_Lpt2 .x"], ["abc\u202eexe.js", "abc-exe.js"], ["a\u2066b\u200fc", "a-b-c"],
                               ["console", "console"]]) {
    await page.click("#title", { clickCount: 3 });
    await page.keyboard.press("Backspace");
    await page.keyboard.sendCharacter(title);
    await page.click("#download-drawing");
    const file = path.join(downloads, `${name}.json`);
    await waitFor(() => { try { return fs.statSync(file).size > 0 || "empty"; } catch (e) { return fs.readdirSync(downloads).join(", "); } },
                  `the title ${JSON.stringify(title)} downloads as ${name}.json`);
  }
});

// A lesson of `count` steps: step k (from 1) has k points along a row and the caption "Step k".
function lessonOf(count, shown) {
  const steps = [];
  for (let k = 1; k <= count; ++k) {
    const points = [];
    for (let i = 0; i < k; ++i) points.push([80 + 80 * i, 300 + (i % 2) * 60]);
    steps.push({ caption: `Step ${k}`, mode: "hermite", points });
  }
  return { format: "spline-drawing", version: 2, title: "Seven steps", step: shown, steps };
}
const lessonLink = (lesson) => "#" + Buffer.from(JSON.stringify(lesson)).toString("base64url");
const stepPlace = () => page.$eval("#step-place", (e) => e.textContent);
async function waitStep(n, what) {
  await waitFor(async () => (await stepPlace()) === `step ${n} of 7` || await stepPlace(), what);
}

test("lessons: a link opens at its step; the caption field, Page Down and the address follow the step", async () => {
  await page.close();
  await openPage(lessonLink(lessonOf(7, 4)));
  await waitStep(4, "the link opens the lesson at step 4");
  assert.equal(await page.$eval("#caption", (e) => e.value), "Step 4");
  const step4 = lessonOf(7, 4).steps[3].points;
  await waitDot(...step4[3], "step 4's last point is drawn");
  assert.ok(!hasDot(await picture(), 400, 300), "and not step 5's");
  await page.focus("#canvas");
  await key("PageDown");
  await waitStep(5, "Page Down shows step 5");
  await waitDot(400, 300, "step 5's last point is drawn");
  assert.equal(await page.$eval("#caption", (e) => e.value), "Step 5");
  // The caption typed in its field is the step's, and the address keeps it with the step shown.
  await page.click("#caption", { clickCount: 3 });
  await page.keyboard.type("Five points, one curve");
  const inAddress = async () => JSON.parse(Buffer.from((await page.evaluate(() => location.hash)).slice(1), "base64url").toString());
  await waitFor(async () => (await inAddress()).steps?.[4]?.caption === "Five points, one curve" || "not yet",
                "the address keeps the caption");
  assert.equal((await inAddress()).step, 5);
  // The step buttons press the keys: back to 4, a new step after it, that one deleted again.
  await page.click('button.key[title^="PgUp"]');
  await waitStep(4, "the PgUp button shows step 4");
  await page.click('button.key[title^="Ctrl+N"]');
  await waitFor(async () => (await stepPlace()) === "step 5 of 8" || await stepPlace(), "Ctrl+N's button adds a step");
  assert.equal(await page.$eval("#caption", (e) => e.value), "Step 4", "the new step starts as a copy");
  await page.click('button.key[title^="Ctrl+Shift+Del"]');
  await waitStep(5, "the delete button takes it out again");
  assert.equal(await page.$eval("#caption", (e) => e.value), "Five points, one curve");
  // A reload opens the lesson where it was left.
  await page.reload();
  await waitFor(() => page.evaluate(() => Boolean(window.splinePage && window.splinePage.frames() > 0)), "the page reloads");
  await waitStep(5, "the reload keeps the step");
});

test("lessons: a lesson at the size limit opens from a link", async () => {
  // 100 steps of 100 points with tangents and long fractions, as near 1 MiB as its file may be.
  const steps = [];
  for (let k = 0; k < 100; ++k) {
    const points = [];
    const tangents = [];
    for (let i = 0; i < 100; ++i) {
      points.push([10 + 6.123456789012345 * i, 100 + k + 0.987654321098765 * i]);
      tangents.push({ point: i, x: 12.345678901234567 + k, y: -8.765432109876543 });
    }
    steps.push({ caption: `Step ${k + 1} `.padEnd(280, "x"), mode: "hermite", points, tangents });
  }
  const lesson = { format: "spline-drawing", version: 2, step: 100, steps };
  const size = JSON.stringify(lesson).length;
  assert.ok(size > 0.9 * 1024 * 1024 && size <= 1024 * 1024, `the lesson takes ${size} bytes`);
  await page.close();
  await openPage(lessonLink(lesson));
  await waitFor(async () => (await stepPlace()) === "step 100 of 100" || await stepPlace(), "the large lesson opens at step 100");
  assert.match(await page.$eval("#caption", (e) => e.value), /^Step 100 x+$/);
});

// A lesson of `count` heavy steps (100 points with tangents and long fractions, a long caption),
// about 10 KB each.
function heavyLesson(count) {
  const steps = [];
  for (let k = 0; k < count; ++k) {
    const points = [];
    const tangents = [];
    for (let i = 0; i < 100; ++i) {
      points.push([10 + 6.123456789012345 * i, 100 + k + 0.987654321098765 * i]);
      tangents.push({ point: i, x: 12.345678901234567 + k, y: -8.765432109876543 });
    }
    steps.push({ caption: `Step ${k + 1} `.padEnd(280, "\u20ac"), mode: "hermite", points, tangents });
  }
  return { format: "spline-drawing", version: 2, step: count, steps };
}

test("lessons: a new step that would pass the 1 MiB a link holds is refused, and a reload keeps every step", async () => {
  // The program's own file of the lesson (its text, with every step's view) is what must fit:
  // its size for 10 and 20 steps gives a step's, and the most steps that fit.
  const written = async (steps) => {
    await page.close();
    await openPage(lessonLink(heavyLesson(steps)));
    await waitFor(async () => (await stepPlace()) === `step ${steps} of ${steps}` || await stepPlace(), "the lesson opens");
    return page.evaluate(() => new TextEncoder().encode(Module.ccall("spline_drawing_text", "string", [], [])).length);
  };
  const ten = await written(10);
  const perStep = ((await written(20)) - ten) / 10;
  const count = 10 + Math.floor((1024 * 1024 - ten) / perStep);
  assert.ok(count < 100, `test set-up: ${count} steps fit`);
  await page.close();
  await openPage(lessonLink(heavyLesson(count)));
  await waitFor(async () => (await stepPlace()) === `step ${count} of ${count}` || await stepPlace(), "the lesson opens");
  await page.click('button.key[title^="Ctrl+N"]');
  // Page Up after it shows where Ctrl+N left the lesson: one step back, of as many as before.
  await page.click('button.key[title^="PgUp"]');
  await waitFor(async () => (await stepPlace()) === `step ${count - 1} of ${count}` || await stepPlace(),
                "the new step was refused");
  await page.reload();
  await waitFor(async () => (await stepPlace()) === `step ${count - 1} of ${count}` || await stepPlace(),
                "the reload opens every step again, at the step shown");
});

test("lessons: a drag in a large lesson writes the address a few times a second, and the last place is kept", async () => {
  await page.close();
  await openPage(lessonLink(heavyLesson(60)));
  await waitFor(async () => (await stepPlace()) === "step 60 of 60" || await stepPlace(), "the lesson opens");
  await page.evaluate(() => {
    window.addressWrites = 0;
    const replace = history.replaceState.bind(history);
    history.replaceState = (...args) => { window.addressWrites += 1; return replace(...args); };
  });
  const start = await page.evaluate(() => performance.now());
  const from = [10, 159];  // the first point, picked over the ones whose boxes it overlaps
  const path = [];
  for (let i = 1; i <= 60; ++i) path.push([from[0] + i, from[1] + 2 * i]);
  await drag(from, path);
  const [writes, elapsed] = await page.evaluate((t0) => [window.addressWrites, performance.now() - t0], start);
  // Around the press and the release, and at most one every 250 ms between (where every move
  // wrote it, this drag would write it 60 times).
  assert.ok(writes <= 4 + elapsed / 250, `${writes} writes of the address in ${Math.round(elapsed)} ms of dragging`);
  const last = path[path.length - 1];
  await waitFor(async () => {
    const lesson = JSON.parse(Buffer.from((await page.evaluate(() => location.hash)).slice(1), "base64url").toString());
    const p = lesson.steps[59].points[0];
    return (p[0] === last[0] && p[1] === last[1]) || `point 1 at ${p}`;
  }, "the address holds the point where the drag ended");
});

test("the handout: one HTML file with every step's picture and caption in order, which renders with nothing fetched", async () => {
  await page.close();
  await openPage(lessonLink(lessonOf(7, 2)));
  const downloads = await allowDownloads("handout-");
  await waitStep(2, "the lesson opens");
  await page.click("#download-handout");
  const file = path.join(downloads, "Seven steps.html");
  await waitFor(() => (fs.existsSync(file) && fs.statSync(file).size > 0) || "not yet", "the handout is downloaded");
  const html = fs.readFileSync(file, "utf8");
  assert.match(html, /@media print/);
  const reader = await browser.newPage();
  const requests = [];
  const own = pathToFileURL(file).href;
  reader.on("request", (r) => { if (r.url() !== own) requests.push(r.url()); });
  const errors = [];
  reader.on("pageerror", (e) => errors.push(String(e)));
  await reader.goto(own);
  const figures = await reader.$$eval("figure", (all) => all.map((f) => ({
    caption: f.querySelector("figcaption").textContent,
    svgs: f.querySelectorAll("svg").length,
    width: f.querySelector("svg").getBoundingClientRect().width,
    dots: Array.from(f.querySelectorAll('svg rect[width="10"]')).length,
  })));
  await reader.close();
  assert.deepEqual(figures.map((f) => f.caption), [1, 2, 3, 4, 5, 6, 7].map((k) => `Step ${k} of 7Step ${k}`));
  for (const [i, f] of figures.entries()) {
    assert.equal(f.svgs, 1);
    assert.ok(f.width > 300, `figure ${i + 1}'s picture is drawn (${f.width} px wide)`);
    assert.equal(f.dots, i + 1, `figure ${i + 1} has its step's dots`);
  }
  assert.deepEqual(requests, [], "nothing is fetched");
  assert.deepEqual(errors, []);
  // Ctrl+P makes the handout too, instead of printing the page.
  fs.rmSync(file);
  await page.focus("#canvas");
  await key("ctrl+p");
  await waitFor(() => fs.existsSync(file) || "not yet", "Ctrl+P downloads the handout");
});

// One, two or four figures a sheet, as the reader chooses above the figures (the choice itself
// is not printed): nine steps printed on A4 and on Letter take nine, five or three sheets (a
// PDF's pages, counted in its text).
test("the handout prints one, two or four figures a sheet, as chosen in it", async () => {
  await page.close();
  await openPage(lessonLink({ ...lessonOf(9, 1), title: "Nine steps" }));
  const downloads = await allowDownloads("sheets-");
  await waitFor(async () => (await stepPlace()) === "step 1 of 9" || await stepPlace(), "the lesson opens");
  await page.click("#download-handout");
  const file = path.join(downloads, "Nine steps.html");
  await waitFor(() => (fs.existsSync(file) && fs.statSync(file).size > 0) || "not yet", "the handout is downloaded");
  const reader = await browser.newPage();
  await reader.goto(pathToFileURL(file).href);
  const sheets = {};
  for (const [choice, label] of [[1, "one"], [2, "two"], [4, "four"]]) {
    await reader.click(`label[for="sheet-${choice}"]`);
    for (const format of ["A4", "Letter"]) {
      const pdf = Buffer.from(await reader.pdf({ format, printBackground: true })).toString("latin1");
      sheets[`${label} on ${format}`] = (pdf.match(/\/Type\s*\/Page[^s]/g) || []).length;
    }
  }
  const printed = await reader.pdf({ format: "A4" });
  await reader.close();
  assert.deepEqual(sheets, { "one on A4": 9, "one on Letter": 9, "two on A4": 5, "two on Letter": 5,
                             "four on A4": 3, "four on Letter": 3 });
  assert.ok(!Buffer.from(printed).toString("latin1").includes("Figures a sheet"), "the choice is not printed");
});

test("presenting: full screen with Fit, thick lines and the caption large; Page Down and a tap on a side third step; Escape leaves", async () => {
  // Every step shows its tangents: the program's own Escape would turn them off.
  const lesson = lessonOf(7, 4);
  for (const step of lesson.steps) step.view = { tangents: true };
  await page.close();
  await openPage(lessonLink(lesson));
  await waitStep(4, "the lesson opens");
  const state = () => page.evaluate(() => ({
    full: document.fullscreenElement ? document.fullscreenElement.id : null,
    fit: document.getElementById("fit").getAttribute("aria-pressed"),
    thick: document.querySelector('button.key[title^="w:"]').getAttribute("aria-pressed"),
    caption: document.querySelector("#present-caption .text").textContent,
    shown: getComputedStyle(document.getElementById("present-caption")).display !== "none",
    size: parseFloat(getComputedStyle(document.getElementById("present-caption")).fontSize),
  }));
  const before = await state();
  assert.deepEqual([before.full, before.fit, before.thick, before.shown], [null, "false", "false", false]);
  await page.click("#present");
  const presented = (t) => t.full === "show" && t.thick === "true";
  await waitFor(async () => presented(await state()) || JSON.stringify(await state()), "Present goes full screen");
  let now = await state();
  assert.deepEqual([now.fit, now.thick, now.caption, now.shown], ["true", "true", "Step 4", true]);
  assert.ok(now.size >= 24, `the caption is large (${now.size} px)`);
  await key("PageDown");
  await waitStep(5, "Page Down steps while presenting");
  // A tap on the right third steps on, on the left third back; the middle places a point.
  const tap = (fraction) => page.evaluate((f) => {
    const c = document.getElementById("canvas");
    const box = c.getBoundingClientRect();
    const [x, y] = [box.left + box.width * f, box.top + box.height * 0.1];
    for (const type of ["pointerdown", "pointerup"]) {
      c.dispatchEvent(new PointerEvent(type, { pointerId: 7, pointerType: "touch", isPrimary: true, clientX: x, clientY: y,
                                               bubbles: true, cancelable: true }));
    }
  }, fraction);
  await tap(0.9);
  await waitStep(6, "a tap on the right third steps on");
  await tap(0.1);
  await waitStep(5, "a tap on the left third steps back");
  assert.equal((await state()).caption, "Step 5");
  await key("Escape");
  await waitFor(async () => (await state()).full === null || "still full screen", "Escape leaves full screen");
  now = await state();
  assert.deepEqual([now.fit, now.thick, now.shown], ["false", "false", false], "Fit and thick lines as they were");
  await move(...REST);
  const inAddress = JSON.parse(Buffer.from((await page.evaluate(() => location.hash)).slice(1), "base64url").toString());
  assert.equal(inAddress.steps[4].view.tangents, true, "Escape left the step's view as it was");
});

test("the page says what it is; the log scrolls from the keyboard; a move within its pixel prints nothing new", async () => {
  assert.equal(await page.$eval("h1", (h) => h.textContent), FACTS.window.title);
  assert.match(await page.$eval("#what", (p) => p.textContent), /right mouse button/);
  assert.equal(await page.$eval("#log", (l) => l.getAttribute("aria-labelledby")), "log-title");
  await choose(BARYCENTRIC);
  const triangle = [[100, 150], [300, 150], [100, 350]];
  for (const v of triangle) await click(...v);
  await waitPixel(150, 200, C.triangle_fill, "the triangle is drawn");
  // Within one pixel the pointer is where it was: no line; a pixel on, a line.
  await page.mouse.move(...at(150.2, 200.2));
  await waitLines(1, "a move prints a line");
  await page.mouse.move(...at(150.7, 200.9));
  // The moves are handled in order: once the line of a move after it is there, a line of the
  // move within the pixel would be there before it.
  await page.mouse.move(...at(200.2, 250.2));
  const far = expectedLine(triangle, [200, 250]);
  await waitFor(async () => (await logLines()).at(-1) === far || `the last line ${(await logLines()).at(-1)}`,
                "the move further on prints its line");
  assert.equal((await logLines()).length, 2, "a move within the same pixel prints nothing new");
  await page.mouse.move(...at(151.2, 200.2));
  await waitLines(3, "a move to the next pixel prints a line");
  for (let i = 0; i < 40; ++i) await move(160 + i, 210);
  await waitLines(43, "every move prints its line");
  // The log has the keys while it has the focus: Home and End scroll it; the program hears none.
  const picture0 = await picture();
  await page.focus("#log");
  const scrolled = () => page.$eval("#log", (l) => [l.scrollTop, l.scrollHeight - l.clientHeight]);
  // Each key is pressed again while the log has not arrived: a scroll the browser animates may
  // be cut short by the next frame of a busy machine, and another press finishes it.
  await waitFor(async () => {
    await page.keyboard.press("Home");
    return (await scrolled())[0] === 0 || `at ${(await scrolled())[0]}`;
  }, "Home scrolls the log to its top");
  await waitFor(async () => {
    await page.keyboard.press("End");
    const [top, most] = await scrolled();
    const focus = await page.evaluate(() => document.activeElement && document.activeElement.id);
    return Math.abs(top - most) <= 1 || `at ${top} of ${most}, the focus on "${focus}"`;
  }, "End scrolls the log to its end");
  assert.equal(await page.evaluate(() => document.activeElement.id), "log", "the log kept the focus");
  await page.keyboard.press(FACTS.web_keys.barycentric[0]);
  assert.ok(same(await picture(), picture0), "keys in the log do not reach the program");
});

test("the menu from the keyboard: the menu key and Shift+F10 open it, arrows and Enter choose", async () => {
  await placePoints();
  await page.focus("#canvas");
  await page.keyboard.press("ContextMenu");
  await waitFor(menuShown, "the menu key opens the menu");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await waitFor(async () => !(await menuShown()), "Enter chooses and closes");
  await waitPixel(...curveOnly(POINTS, hermiteCurve(POINTS))[2], C.curve, "the first entry, the curve, is chosen", 2);
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas", "the focus is back on the canvas");
  const before = await picture();
  await page.keyboard.down("Shift");
  await page.keyboard.press("F10");
  await page.keyboard.up("Shift");
  await waitFor(menuShown, "Shift+F10 opens the menu");
  await page.keyboard.press("Escape");
  await waitFor(async () => !(await menuShown()), "Escape closes it");
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  await move(...REST);
  await waitPicture((png) => same(png, before), "nothing was chosen");
});

test("the right button pressed, moved onto an entry and released there chooses it", async () => {
  await placePoints();
  await move(380, 20);
  await page.mouse.down({ button: "right" });
  await waitFor(menuShown, "the right press opens the menu");
  const box = await (await page.$('[role="menuitem"]')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2, { steps: 4 });
  await page.mouse.up({ button: "right" });
  await waitFor(async () => !(await menuShown()), "the release on the entry chooses it and closes the menu");
  await move(...REST);
  await waitPixel(...curveOnly(POINTS, hermiteCurve(POINTS))[2], C.curve, "the entry under the release, the curve, is chosen", 2);
  // A right click (released where it opened) leaves the menu open for a click.
  await click(380, 20, "right");
  await waitFor(menuShown, "a right click opens the menu");
  await menuStillOpen("and it stays open");
  await page.keyboard.press("Escape");
});

// The B-spline on knots in the browser: 7 draws it, its knots stand on their strip, and a knot
// dragged there onto its neighbour (with the mouse, as a finger drags) becomes a double knot, kept
// in the drawing's text; undo takes the whole drag back.
test("the B-spline on knots: its strip of knots, a knot dragged onto another", async () => {
  const seven = [[80, 300], [160, 120], [260, 300], [350, 110], [450, 300], [540, 130], [630, 300]];
  await placePoints(seven);
  await choose(HERMITE);
  const before = await picture();
  await key(FACTS.web_keys["nurbs"][0]);
  await waitPicture((png) => !same(png, before), "7 draws the B-spline on knots");
  // The strip in the lower left corner, a cream panel; its marks at the knots' values (0 to 4).
  const png = await picture();
  const S = FACTS.knot_strip;
  let left = null;
  let top = null;
  for (let y = HEIGHT - 1; y > HEIGHT - 80 && top === null; --y) {
    for (let x = 0; x < 60 && left === null; ++x) {
      if (anyOf(png, x, y, 0, C.help_panel) && anyOf(png, x, y - S.height + 2, 0, C.help_panel)) {
        left = x;
        top = y - S.height + 1;
      }
    }
    if (left === null) continue;
    break;
  }
  assert.ok(left !== null, "the knots' strip in the lower left");
  const at = (value) => left + S.pad + (value / 4) * (S.width - 2 * S.pad);
  const y = top + S.height / 2;
  await drag([at(1), y], [[at(1.3), y], [at(1.7), y], [at(2), y]]);
  await waitFor(() => page.evaluate(() => Module.ccall("spline_drawing_text", "string", [], [])
    .includes('"knots": [0,0,0,0,2,2,3,4,4,4,4]')) || "the knots unchanged", "the knot joins its neighbour");
  await key(FACTS.web_keys["undo"][0]);
  await waitFor(() => page.evaluate(() => !Module.ccall("spline_drawing_text", "string", [], []).includes('"knots"')) ||
    "the knots still there", "undo takes the drag back");
});

test("every key as a button: the same picture as its key, aria-pressed following its overlay", async () => {
  await placePoints();
  await choose(HERMITE);
  await move(...REST);
  await waitPixel(...curveOnly(POINTS, hermiteCurve(POINTS))[2], C.curve, "the curve is drawn", 2);
  const buttons = await page.$$eval("button.key", (all) => all.map((b) => ({
    keys: b.querySelector("kbd").textContent, pressed: b.getAttribute("aria-pressed") })));
  const names = buttons.map((b) => b.keys);
  // One button for each action: [ and ] apart, each probe step apart, and each names exactly
  // the keys it presses.
  for (const keys of ["h", "t", "s", "b", "a", "k", "p", "i", "u", "r", "Delete, Backspace", "PgDn", "PgUp", "Ctrl+N",
                      "Ctrl+Shift+Del", "Escape", "[", "]", ",", ".", "<", ">", "Space", "0", "6", "7", "{", "}", "=", "-",
                      "e", "n"]) {
    assert.ok(names.includes(keys), `a button for ${keys} (buttons: ${names.join(" | ")})`);
  }
  for (const shared of ["0 [ ]", ", . < > g", "u, r, Ctrl+Z, Ctrl+Y", "PgDn, PgUp, Ctrl+N", "{ } ;", "= - * e n"]) {
    assert.ok(!names.includes(shared), `a button names ${shared} but presses one key`);
  }
  const button = (keys) => page.$$eval("button.key", (all, k) => all.findIndex((b) => b.querySelector("kbd").textContent === k), keys);
  const pressedOf = async (keys) => page.$$eval("button.key", (all, k) =>
    all.find((b) => b.querySelector("kbd").textContent === k).getAttribute("aria-pressed"), keys);
  for (const [keys, name] of [["t", "tangents"], ["s", "samples"], ["a", "all families"], ["k", "comb"], ["i", "status"],
                              ["p", "probe"]]) {
    const before = await picture();
    await key(FACTS.web_keys[name][0]);
    await waitPicture((png) => !same(png, before), `${keys} changes the picture`);
    const byKey = await picture();
    await key(FACTS.web_keys[name][0]);
    await waitPicture((png) => same(png, before), `${keys} again gives it back`);
    assert.equal(await pressedOf(keys), "false");
    const index = await button(keys);
    (await page.$$("button.key"))[index].click();
    await waitPicture((png) => same(png, byKey), `the ${keys} button draws what the key drew`);
    await waitFor(async () => (await pressedOf(keys)) === "true" || "not pressed", `the ${keys} button is pressed`);
    (await page.$$("button.key"))[index].click();
    await waitPicture((png) => same(png, before), `the ${keys} button again gives the picture back`);
    await waitFor(async () => (await pressedOf(keys)) === "false" || "still pressed", `the ${keys} button is not pressed`);
    await move(...REST);
  }
  // Undo as a button: the last point goes.
  (await page.$$("button.key"))[await button("u")].click();
  await waitPicture((png) => !hasDot(png, ...POINTS[POINTS.length - 1]), "the undo button takes the last point back");
});

// ---- the keyboard and the accessibility audit

// What has the focus: an element's id, or a key button's key names.
async function focused() {
  return page.evaluate(() => {
    const active = document.activeElement;
    if (!active || active === document.body) return "body";
    const kbd = active.classList.contains("key") && active.querySelector("kbd");
    return kbd ? `key ${kbd.textContent}` : active.id;
  });
}

test("the keyboard: Tab reaches every control in order and leaves the canvas; Enter and Space press the focused button; a ring shows the focus", async () => {
  await placePoints();
  await page.focus("#canvas");
  const keysOf = (group) => page.$$eval(`[data-group="${group}"] button.key`,
                                        (all) => all.map((b) => `key ${b.querySelector("kbd").textContent}`));
  // After the canvas the panel, group by group: the curve, the readings' log, what to show,
  // the probe and its u, the lesson, undo and the points, the file.
  const expected = [...await keysOf("curve"), "log", ...await keysOf("show"), ...await keysOf("probe"), "probe-u",
                    "title", "caption", ...await keysOf("lesson"), "present", "download-handout", ...await keysOf("edit"),
                    "fit", "copy-link", "open-file", "download-drawing", "download-svg", "download-png", "png-scale"];
  const forward = [];
  for (let i = 0; i < expected.length; ++i) {
    await page.keyboard.press("Tab");
    forward.push(await focused());
  }
  assert.deepEqual(forward, expected, "Tab from the canvas goes over the panel's controls in order");
  const keyButtons = await page.$$eval("button.key", (all) => all.map((b) => `key ${b.querySelector("kbd").textContent}`));
  // Back from the first control of the panel: the canvas, which shows its ring and takes the
  // program's keys.
  const ring = () => page.evaluate(() => {
    const style = getComputedStyle(document.activeElement);
    return `${style.outlineStyle} ${style.outlineWidth}`;
  });
  await page.focus("#canvas");
  await page.keyboard.press("Tab");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  assert.equal(await focused(), "canvas", "Shift+Tab from the panel's first control comes back to the canvas");
  assert.equal(await ring(), "solid 2px", "the canvas shows that it has the focus");
  const before = await picture();
  await key(FACTS.web_keys.tangents[0]);
  await waitPicture((png) => !same(png, before), "the canvas takes the program's keys");
  await key(FACTS.web_keys.tangents[0]);
  await waitPicture((png) => same(png, before), "and again");

  // Enter and Space on Fit: it turns on and off, the focus stays there with its ring, and the
  // program hears neither key. (Fit is reached from the keyboard, as the ring is for that.)
  await page.focus("#fit");
  await page.keyboard.press("Tab");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  assert.equal(await focused(), "fit");
  assert.equal(await ring(), "solid 2px", "Fit shows that it has the focus");
  const fitPressed = () => page.$eval("#fit", (b) => b.getAttribute("aria-pressed"));
  await page.keyboard.press("Enter");
  await waitFor(async () => (await fitPressed()) === "true" || "off", "Enter on Fit turns it on");
  assert.equal(await focused(), "fit", "the focus stays on Fit");
  await page.keyboard.press(" ");
  await waitFor(async () => (await fitPressed()) === "false" || "on", "Space on Fit turns it off");
  assert.equal(await focused(), "fit", "the focus stays on Fit");
  assert.ok(same(await picture(), before), "the program heard neither key (Space would start the probe moving)");

  // Enter and Space on a key button: each presses it once.
  const tangents = keyButtons.indexOf("key t");
  await page.focus("#canvas");
  for (let i = 0; i <= expected.indexOf("key t"); ++i) await page.keyboard.press("Tab");
  assert.equal(await focused(), "key t");
  const pressedT = () => page.$$eval("button.key", (all, k) => all[k].getAttribute("aria-pressed"), tangents);
  await page.keyboard.press("Enter");
  await waitFor(async () => (await pressedT()) === "true" || "not pressed", "Enter on the t button shows the tangents");
  await page.keyboard.press(" ");
  await waitFor(async () => (await pressedT()) === "false" || "pressed", "Space on the t button hides them again");
  assert.equal(await focused(), "key t", "the focus stays on the button");
  await waitPicture((png) => same(png, before), "the picture is as before");
});

// The accessibility audit (axe-core) in the page's states a user meets: nothing of serious or
// critical impact.
async function audit(state) {
  await page.addScriptTag({ path: path.join(HERE, "node_modules", "axe-core", "axe.min.js") });
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ["violations"] });
    return result.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
      .map((v) => `${v.id} (${v.impact}): ${v.help}; ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  assert.deepEqual(found, [], `the audit with ${state}`);
}

test("accessibility: no serious or critical finding at rest, with the menu open, with Fit on and with a message shown", async () => {
  await placePoints();
  await audit("the page at rest");
  await page.focus("#canvas");
  await key("ContextMenu");
  await waitFor(menuShown, "the menu opens from the keyboard");
  await audit("the menu open");
  await page.keyboard.press("Escape");
  await waitFor(async () => !(await menuShown()), "the menu closes");
  await page.click("#fit");
  await waitFor(async () => (await page.$eval("#fit", (b) => b.getAttribute("aria-pressed"))) === "true" || "off", "Fit is on");
  await audit("Fit on");
  await page.click("#fit");
  await page.evaluate(() => { location.hash = "#not-a-drawing"; });
  await waitFor(async () => (await page.$eval("#message", (m) => m.className)) === "error" || "no message", "a message is shown");
  await audit("a message shown");
});

// ---- the page laid out for a class

// Where the page's parts stand, in CSS pixels of the viewport: [left, top, right, bottom].
async function boxes() {
  return page.evaluate(() => {
    const box = (e) => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
    return {
      view: [window.innerWidth, window.innerHeight],
      canvas: box(document.getElementById("canvas")),
      panel: box(document.getElementById("panel")),
      curve: box(document.getElementById("group-curve")),
      readings: box(document.getElementById("readings")),
      fit: document.getElementById("fit").getAttribute("aria-pressed"),
      headings: Array.from(document.querySelectorAll("#panel section > h2")).map((h) => h.textContent),
    };
  });
}
const inView = (b, view) => b[0] >= 0 && b[1] >= 0 && b[2] <= view[0] + 0.5 && b[3] <= view[1] + 0.5;

// At a laptop's 1280 by 800 the canvas (Fit on, larger than the drawing), the curve's controls
// and the readings all stand in view beside each other; at 1920 by 1080 the panel is beside a
// canvas twice the drawing's size; on a tablet standing up (768 by 1024) the panel is below a
// canvas no smaller than the drawing; on one lying down (1024 by 768, touch) beside it, every
// control and menu entry 44 px or more each way, and the page says a long press opens the menu.
// In every one the groups have their headings and the audit finds nothing serious.
test("the page laid out for its room: the panel beside a wide canvas and below a narrow one, touch targets, headings", async () => {
  const layouts = [
    { width: 1280, height: 800, beside: true, fitted: true },
    { width: 1920, height: 1080, beside: true, fitted: true },
    { width: 768, height: 1024, beside: false, fitted: false },
    { width: 1024, height: 768, beside: true, fitted: false, touch: true },
  ];
  for (const l of layouts) {
    const what = `${l.width} by ${l.height}${l.touch ? " with touch" : ""}`;
    await page.close();
    await openPage("", { width: l.width, height: l.height, deviceScaleFactor: 1, hasTouch: Boolean(l.touch) });
    const b = await boxes();
    assert.deepEqual(b.headings, ["The curve", "Readings", "What to show", "The probe", "The lesson", "Undo and the points",
                                  "The file"], `the groups' headings at ${what}`);
    assert.equal(b.fit, String(l.fitted), `Fit at ${what}`);
    const canvasWidth = b.canvas[2] - b.canvas[0];
    assert.ok(canvasWidth >= WIDTH - 0.5, `the canvas at ${what} is ${canvasWidth} px wide, smaller than the drawing`);
    if (l.width === 1920) assert.ok(canvasWidth >= 1.8 * WIDTH, `the canvas fills the room at ${what}: ${canvasWidth} px`);
    if (l.beside) {
      assert.ok(b.panel[0] >= b.canvas[2], `the panel beside the canvas at ${what}: ${b.panel} and ${b.canvas}`);
    } else {
      assert.ok(b.panel[1] >= b.canvas[3], `the panel below the canvas at ${what}: ${b.panel} and ${b.canvas}`);
    }
    if (l.width === 1280) {
      for (const part of ["canvas", "curve", "readings"]) {
        assert.ok(inView(b[part], b.view), `the ${part} at ${b[part]} is in view at ${what}`);
      }
    }
    if (l.touch) {
      await page.focus("#canvas");
      await key("ContextMenu");
      await waitFor(menuShown, "the menu opens");
      const small = await page.evaluate(() => Array.from(document.querySelectorAll(
        "#panel button, #panel select, #panel input:not([type=file]), #panel textarea, #panel label.file, [role=menuitem]"))
        .map((e) => { const r = e.getBoundingClientRect(); return [e.id || e.textContent.trim().slice(0, 24), r.width, r.height]; })
        .filter(([, w, h]) => w < 44 || h < 44));
      assert.deepEqual(small, [], `every control at least 44 by 44 at ${what}`);
      await audit(`${what}, the menu open`);
      await page.keyboard.press("Escape");
      const note = await page.$eval("#touch-note", (e) => ({ shown: getComputedStyle(e).display !== "none", text: e.textContent }));
      assert.ok(note.shown && /press and hold\s+for the menu/.test(note.text), `the long press is told at ${what}`);
    } else {
      assert.equal(await page.$eval("#touch-note", (e) => getComputedStyle(e).display), "none", `no touch note at ${what}`);
    }
    await audit(what);
  }
});

// Keyboard only: the arrows move a cross, Enter places three points and picks one, the arrows
// move it (the burst one change: u takes it all back), Escape lets it go; each step is said.
test("drawing from the keyboard: the cross, Enter places and picks, the arrows move the picked point, Escape lets it go", async () => {
  await page.focus("#canvas");
  const says = () => page.$eval("#keyboard-says", (e) => e.textContent);
  const points = async () => JSON.parse(await page.evaluate(() => Module.ccall("spline_drawing_text", "string", [], []))).points;
  const arrow = async (name, times, far = false) => {
    for (let i = 0; i < times; ++i) await key(far ? `shift+${name}` : name);
  };
  // The cross starts in the canvas's middle.
  const start = [Math.floor(WIDTH / 2), Math.floor(HEIGHT / 2)];
  const expected = [[start[0] - 100, start[1]], [start[0] + 50, start[1] - 3], [start[0] + 50, start[1] + 97]];
  await arrow("ArrowLeft", 10, true);
  assert.equal(await page.$eval("#cross", (c) => getComputedStyle(c).display), "block", "the cross shows");
  await waitFor(async () => (await says()) === `the cross at ${expected[0].join(", ")}` || await says(), "the cross's place is said");
  await key("Enter");
  await waitFor(async () => (await says()) === `point 1 placed at ${expected[0].join(", ")}` || await says(), "the first point is said");
  await arrow("ArrowRight", 15, true);
  await arrow("ArrowUp", 3);
  await key("Enter");
  await arrow("ArrowDown", 10, true);
  await key("Enter");
  await waitFor(async () => (await says()) === `point 3 placed at ${expected[2].join(", ")}` || await says(), "the third point is said");
  assert.deepEqual(await points(), expected, "three points where the cross stood");
  // Enter over the third point picks it; the arrows move it as one drag.
  await key("Enter");
  await waitFor(async () => /^point 3 picked/.test(await says()) || await says(), "the pick is said");
  // The burst in one go, so that no pause a loaded machine makes between two presses splits it.
  await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    for (const [key, shiftKey] of [["ArrowLeft", true], ["ArrowLeft", true], ["ArrowLeft", true], ["ArrowLeft", true],
                                   ["ArrowUp", false], ["ArrowUp", false]]) {
      canvas.dispatchEvent(new KeyboardEvent("keydown", { key, shiftKey, bubbles: true, cancelable: true }));
    }
  });
  const moved = [expected[2][0] - 40, expected[2][1] - 2];
  await waitFor(async () => (await says()) === `point 3 moved to ${moved.join(", ")}` || await says(), "the move is said once it stops");
  assert.deepEqual(await points(), [expected[0], expected[1], moved], "the picked point moved with the cross");
  await key("Escape");
  await waitFor(async () => (await says()) === "point 3 let go" || await says(), "Escape lets it go");
  await waitFor(async () => JSON.parse(await page.evaluate(() => Module.ccall("spline_hand_text", "string", [], []))).picked === null ||
                "still picked", "nothing is picked");
  // With nothing picked the arrows move the cross again, and one undo takes the whole move back.
  await arrow("ArrowRight", 1);
  assert.deepEqual(await points(), [expected[0], expected[1], moved], "the cross moves alone");
  await key("u");
  await waitFor(async () => JSON.stringify(await points()) === JSON.stringify(expected) || JSON.stringify(await points()),
                "one undo takes the move back");
  await waitDot(...expected[2], "the third point is drawn where it was");
});

// Presenting on a 1920 by 1080 projector: the picture centred, as large as the screen allows, the
// caption with the step's number beside it above; no focus ring; a mouse click on a side third
// steps; the pointer hides once still.
test("presenting fills the projector: centred, the caption with its step, clicks on a side third step, the pointer hides", async () => {
  await page.close();
  await openPage(lessonLink(lessonOf(7, 4)), { width: 1920, height: 1080, deviceScaleFactor: 1 });
  await waitStep(4, "the lesson opens");
  await page.click("#present");
  await waitFor(async () => (await page.evaluate(() => document.fullscreenElement?.id)) === "show" || "not yet", "Present goes full screen");
  const look = () => page.evaluate(() => {
    const c = document.getElementById("canvas").getBoundingClientRect();
    const caption = document.getElementById("present-caption").getBoundingClientRect();
    const step = document.querySelector("#present-caption .step").getBoundingClientRect();
    const text = document.querySelector("#present-caption .text").getBoundingClientRect();
    return { canvas: [c.left, c.top, c.right, c.bottom], caption: [caption.left, caption.top, caption.right, caption.bottom],
             step: [step.left, step.top], textRight: text.right, view: [window.innerWidth, window.innerHeight],
             outline: getComputedStyle(document.getElementById("canvas")).outlineStyle,
             cursor: getComputedStyle(document.getElementById("canvas")).cursor };
  });
  await waitFor(async () => (await look()).canvas[2] - (await look()).canvas[0] > 2 * WIDTH || "not yet", "the picture grows");
  const l = await look();
  const [left, right] = [l.canvas[0], l.view[0] - l.canvas[2]];
  assert.ok(Math.abs(left - right) <= 2, `centred across: ${left} px to the left, ${right} to the right`);
  const fills = Math.max((l.canvas[2] - l.canvas[0]) / (l.view[0] - 16), (l.canvas[3] - l.canvas[1]) / (l.view[1] - (l.caption[3] - l.caption[1]) - 32));
  assert.ok(fills >= 0.98, `as large as the screen allows (${fills})`);
  assert.ok(l.caption[3] <= l.canvas[1] + 0.5, "the caption above the picture");
  assert.ok(l.step[0] >= l.textRight && l.step[0] - l.textRight < 60, "the step's number beside the caption");
  assert.equal(l.outline, "none", "no focus ring on the picture");
  const clickAt = async (fraction) => {
    const c = (await look()).canvas;
    await page.mouse.click(c[0] + (c[2] - c[0]) * fraction, c[1] + (c[3] - c[1]) * 0.5);
  };
  await clickAt(0.9);
  await waitStep(5, "a click on the right third steps on");
  await clickAt(0.1);
  await waitStep(4, "a click on the left third steps back");
  assert.equal(JSON.parse(await page.evaluate(() => Module.ccall("spline_drawing_text", "string", [], []))).steps[3].points.length, 4,
               "the clicks placed no point");
  await waitFor(async () => (await look()).cursor === "none" || (await look()).cursor, "the pointer hides once still");
  await page.mouse.move(100, 100);
  await waitFor(async () => (await look()).cursor !== "none" || "hidden", "and shows again as it moves");
  await page.keyboard.press("Escape");
  await waitFor(async () => (await page.evaluate(() => document.fullscreenElement)) === null || "still full screen", "Escape leaves");
});

test("touch and pen: a tap places, a drag moves the point under it, a long press opens the menu", async () => {
  const touch = await touchScreen();
  const pageY = async () => page.evaluate(() => window.scrollY);
  for (const p of POINTS.slice(0, 3)) {
    await touch(p);
    await waitDot(...p, `a tap at ${p} places a point`);
  }
  // A touch drag from a point moves it (no hover came first: the touch picks it), and the page
  // does not scroll.
  const scrolled = await pageY();
  await touch(POINTS[1], [[210, 180], [240, 220], [260, 240]]);
  await waitDot(260, 240, "the touch drag moved the point");
  await waitPicture((png) => !hasDot(png, ...POINTS[1]), "no point is left where the drag began");
  assert.equal(await pageY(), scrolled, "the page did not scroll");
  // The polygon follows: its middle from the first point to the moved one.
  await waitPixel((POINTS[0][0] + 260) / 2, (POINTS[0][1] + 240) / 2, C.polygon, "the polygon follows the point", 2);
  // A long press opens the menu there and places nothing; a tap on an entry chooses it.
  const before = await picture();
  await touch([500, 420], [], 900);
  await waitFor(menuShown, "a long press opens the menu");
  assert.ok(!hasDot(await picture(), 500, 420), "the long press placed no point");
  const box = await (await page.$('[role="menuitem"]')).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  await waitFor(async () => !(await menuShown()), "a tap on an entry chooses it");
  await waitPicture((png) => !same(png, before) && anyOf(png, ...hermiteCurve([POINTS[0], [260, 240], POINTS[2]])[220], 2, C.curve),
                    "the curve is chosen");
  // A pen drag moves a point as a touch does.
  const client = await page.target().createCDPSession();
  const pen = (type, [x, y]) => client.send("Input.dispatchMouseEvent", {
    type, x: at(x, y)[0], y: at(x, y)[1], button: "left", buttons: type === "mouseReleased" ? 0 : 1, clickCount: 1,
    pointerType: "pen" });
  await pen("mousePressed", POINTS[2]);
  for (const p of [[350, 320], [380, 300], [400, 290]]) await pen("mouseMoved", p);
  await pen("mouseReleased", [400, 290]);
  await waitDot(400, 290, "the pen drag moved the point");
  assert.ok(!hasDot(await picture(), ...POINTS[2]), "and none is left where it began");
});

test("touch: a swipe from empty canvas places nothing and does not scroll; a tap still places", async () => {
  const touch = await touchScreen();
  const scrolled = await page.evaluate(() => window.scrollY);
  await touch([300, 300], [[330, 300], [360, 300], [400, 300]]);
  await touch([200, 420]);
  await waitDot(200, 420, "a tap after the swipe places its point");
  const png = await picture();
  for (const p of [[300, 300], [400, 300]]) assert.ok(!hasDot(png, ...p), `the swipe placed a point at ${p}`);
  assert.equal(await page.evaluate(() => window.scrollY), scrolled, "the page did not scroll");
});

test("the menu key during a touch or pen drag ends the drag: no button is left held", async () => {
  const touch = await touchScreen();
  for (const p of POINTS.slice(0, 3)) {
    await touch(p);
    await waitDot(...p, `a tap at ${p} places a point`);
  }
  await choose(FACTS.menu[0].label);
  // A finger down on point 2, dragged 40 px, the menu key while it is down, lifted while the
  // menu is open, Escape.
  const [x, y] = POINTS[1];
  for (let attempt = 1; ; ++attempt) {
    await page.touchscreen.touchStart(...at(x, y));
    await page.touchscreen.touchMove(...at(x + 20, y));
    await page.touchscreen.touchMove(...at(x + 40, y));
    if (!(await menuShown()) || attempt === TOUCH_TRIES) break;
    await page.touchscreen.touchEnd();
    await dismissLatePress();
  }
  await waitDot(x + 40, y, "the touch drag moves the point");
  await page.keyboard.press("ContextMenu");
  await waitFor(menuShown, "the menu key opens the menu");
  await page.touchscreen.touchEnd();
  await page.keyboard.press("Escape");
  await waitFor(async () => !(await menuShown()), "Escape closes the menu");
  // Plain moves with no button held pick and hover; they drag nothing.
  for (const p of [[x + 40, y], [400, 300], [600, 100]]) await move(...p);
  await move(...REST);
  await waitPicture((png) => hasDot(png, x + 40, y), "the point stays where the drag left it");
  assert.ok(hasDot(await picture(), x + 40, y) && !hasDot(await picture(), 600, 100),
            "a move with no button held dragged the point");
});

test("touch: a handle end and a triangle vertex drag as with the mouse", async () => {
  const touch = await touchScreen();
  const touchChoose = async (label) => {
    await touch([600, 420], [], 900);
    await waitFor(menuShown, "a long press opens the menu");
    const index = (await menuItems()).indexOf(label);
    const box = await (await page.$$('[role="menu"] [role="menuitem"]'))[index].boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await waitFor(async () => !(await menuShown()), `a tap on "${label}" chooses it`);
  };
  // The Hermite curve through three points with its tangents shown: the middle point's
  // tangent is the difference of its neighbours, (300, 0), its handle ends a third of it away.
  const [a, b, c] = [[150, 300], [300, 200], [450, 300]];
  for (const p of [a, b, c]) {
    await touch(p);
    await waitDot(...p, `a tap at ${p} places a point`);
  }
  await touchChoose(HERMITE);
  await key(FACTS.web_keys.tangents[0]);
  await waitPixel(400, 200, C.tangent, "the middle point's handle end is drawn", 2);
  const target = [400, 120];
  assert.ok(!anyOf(await picture(), ...target, 3, C.hand_tangent), "a hand-set tangent is drawn before the drag");
  await touch([400, 200], [[400, 180], [400, 150], target]);
  await waitPixel(...target, C.hand_tangent, "the touch drag set the handle end where it ended", 3);
  await waitDot(...b, "the point itself stays");

  // The triangle, its vertices draggable: a touch drag moves a vertex and the fill follows.
  await touchChoose(BARYCENTRIC);
  await key(FACTS.web_keys.barycentric[0]);
  const triangle = [[100, 150], [300, 150], [100, 350]];
  for (const v of triangle) await touch(v);
  await waitPixel(150, 200, C.triangle_fill, "three taps make the triangle");
  const moved = [361, 262];
  await touch(triangle[1], [[320, 190], [340, 230], moved]);
  await waitPixel(...moved, C.triangle_vertex, "the touch drag moved the vertex", 3);
  const centroid = [(100 + moved[0] + 100) / 3, (150 + moved[1] + 350) / 3];  // whole pixels
  await waitPixel(...centroid, C.triangle_fill, "the fill follows the vertex");
  assert.ok(!anyOf(await picture(), ...triangle[1], 3, C.triangle_vertex), "no vertex is left where the drag began");
  // The printed weights follow too: a tap at the moved triangle's centroid prints a third each.
  const before = (await logLines()).length;
  await touch(centroid);
  const lines = await waitLines(before + 1, "a tap over the triangle prints its weights");
  assert.equal(lines[lines.length - 1], "( 0.33 , 0.33 , 0.33 )");
});

test("zoom followed: at each ratio, and after each change, the backing store, the viewport, the dots and the help agree", async () => {
  // Two points right of where the help stands, so it stands there.
  const DOT = [680, 470];
  await placePoints([[650, 440], DOT]);
  await key(FACTS.web_keys.help[0]);
  for (const r of [0.9, 1, 1.25, 1.5, 2, 3, 0.9]) {
    await page.setViewport({ width: 800, height: 800, deviceScaleFactor: r });
    await waitFor(async () => {
      const [backing, css, viewport] = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        const box = c.getBoundingClientRect();
        return [[c.width, c.height], [box.width, box.height], Array.from(Module.ctx.getParameter(Module.ctx.VIEWPORT))];
      });
      const ratio = await page.evaluate(() => window.devicePixelRatio);
      const ok = Math.abs(backing[0] - css[0] * ratio) <= 0.5 && Math.abs(backing[1] - css[1] * ratio) <= 0.5 &&
                 Math.abs(css[0] - WIDTH) <= 1 && viewport[2] === backing[0] && viewport[3] === backing[1];
      return ok || `at ${ratio}: backing ${backing}, CSS ${css}, viewport ${viewport}`;
    }, `at ratio ${r} the backing store is the size times the ratio and the viewport all of it`);
    // A dot is 10 CSS pixels wide: 10 times the ratio in the screenshot's device pixels.
    await waitFor(async () => {
      const png = PNG.sync.read(await page.screenshot({ clip: { x: origin[0], y: origin[1], width: WIDTH, height: HEIGHT } }));
      const k = png.width / WIDTH;
      let run = 0;
      for (let dx = -Math.ceil(8 * k); dx <= Math.ceil(8 * k); ++dx) {
        run += shows(pixel(png, DOT[0] * k + dx, DOT[1] * k + 3 * k), C.point) ? 1 : 0;  // below the polygon
      }
      if (Math.abs(run / k - DOT_SIZE_CSS) > 1.5) return `at ${r}: a dot row of ${run} device pixels (${k} to a CSS pixel)`;
      // The help's text inside its panel: text on the panel's rows, none right of its edge.
      let edge = 0;  // the panel's right edge: its last cream pixel on the row just under its top
      for (let x = 20; x < 700; ++x) if (close(pixel(png, x * k, 11.5 * k), C.help_panel)) edge = x;
      let inside = 0;
      let outside = 0;
      for (let y = 15; y < 480; y += 2) {
        for (let x = 15; x < edge + 40 && x < 640; ++x) {
          // Text is smoothed at the screen's pixels: navy within a margin.
          const p = pixel(png, x * k, y * k);
          if (p.every((v, i) => Math.abs(v - C.overlay_text[i]) <= 60)) (x <= edge ? ++inside : ++outside);
        }
      }
      return (edge > 300 && inside > 200 && outside === 0) ||
             `at ${r}: the panel's edge at ${edge}, ${inside} text pixels inside and ${outside} outside`;
    }, `at ratio ${r} a dot is ${DOT_SIZE_CSS} CSS pixels wide and the help's text lies inside its panel`);
  }
});

test("Fit: the canvas fills the page, the program's coordinates stay, and pressed again it is 1:1", async () => {
  await resize(1600, 1000);
  await choose(BARYCENTRIC);
  const triangle = [[140, 120], [560, 180], [260, 440]];
  for (const v of triangle) await click(...v);
  await waitPixel(320, 250, C.triangle_fill, "the triangle is drawn");
  await move(330, 260);
  await waitLines(1, "a line at the known place");
  const line = (await logLines()).slice(-1)[0];
  await move(...REST);
  const oneToOne = await picture();
  await page.click("#fit");
  const box = async () => page.$eval("#canvas", (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  await waitFor(async () => (await box())[2] > WIDTH * 1.5 || `the canvas is ${await box()}`, "Fit makes the canvas larger");
  assert.equal(await page.$eval("#fit", (b) => b.getAttribute("aria-pressed")), "true");
  const [left, top, width] = await box();
  const s = width / WIDTH;
  // The same place of the drawing, where it is drawn now: the same line. (The browser hands a
  // mouse event whole CSS pixels, cut toward zero: the middle of the drawing's pixel is aimed
  // at rounded, so the cut does not take it into the pixel before.)
  await page.mouse.move(Math.round(left + 330.5 * s), Math.round(top + 260.5 * s));
  await waitLines(2, "a line at the known place, drawn larger");
  assert.equal((await logLines()).slice(-1)[0], line, "the same weights at the same place of the drawing");
  const [backing, viewport] = await page.evaluate(() => [[Module.canvas.width, Module.canvas.height],
                                                         Array.from(Module.ctx.getParameter(Module.ctx.VIEWPORT))]);
  assert.deepEqual(viewport.slice(2), backing, "the viewport is the whole, larger backing store");
  await page.click("#fit");
  await waitFor(async () => Math.abs((await box())[2] - WIDTH) < 0.5 || `the canvas is ${await box()}`, "Fit again: 1:1");
  await move(...REST);
  await waitPicture((png) => same(png, oneToOne), "pressed again, the picture is the 1:1 one");
  // A point under its drawn place is picked at any scale.
  await choose(CLEAR);
  await placePoints();
  await page.click("#fit");
  await waitFor(async () => (await box())[2] > WIDTH * 1.5 || "not yet", "Fit again makes it larger");
  const [l2, t2, w2] = await box();
  const k = w2 / WIDTH;
  await page.mouse.move(Math.round(l2 + (POINTS[2][0] + 0.5) * k), Math.round(t2 + (POINTS[2][1] + 0.5) * k));
  await waitFor(async () => {
    const png = PNG.sync.read(await page.screenshot({ clip: { x: l2, y: t2, width: w2, height: HEIGHT * k } }));
    const [hx, hy] = highlightPixel(POINTS[2]);
    return close(pixel(png, hx * k, hy * k), C.highlight) || "no highlight";
  }, "the point under the pointer's drawn place is picked");
});

test("the same input on the desktop and in the browser gives the same picture", { skip: !DESKTOP_PROGRAM }, async () => {
  const sequence = JSON.parse(fs.readFileSync(path.join(HERE, "sequence.json")));
  const desktopPath = path.join(OUT_DIR, "desktop.png");
  const done = spawnSync(process.env.SPLINE_PYTHON || "/usr/bin/python3",
                         [path.join(HERE, "desktop_picture.py"), DESKTOP_PROGRAM, path.join(HERE, "sequence.json"), desktopPath],
                         { encoding: "utf8", timeout: 120000 });
  assert.equal(done.status, 0, `the desktop picture: ${done.stdout} ${done.stderr}`);
  for (const step of sequence.steps) {
    if (step[0] === "click") {
      await click(step[1], step[2]);
      await waitDot(step[1], step[2], `the point at ${step.slice(1)} is drawn`);
    } else if (step[0] === "move") {
      await move(step[1], step[2]);
    } else {
      await choose({ hermite: HERMITE, barycentric: BARYCENTRIC, clear: CLEAR }[step[1]]);
    }
  }
  const [px, py] = sequence.picked;
  await waitPixel(...highlightPixel([px, py]), C.highlight, "the point is picked");
  const web = await picture();
  fs.writeFileSync(path.join(OUT_DIR, "browser.png"), PNG.sync.write(web));

  const desktop = PNG.sync.read(fs.readFileSync(desktopPath));
  assert.deepEqual([desktop.width, desktop.height], [web.width, web.height]);

  // A browser's pixel matches where it is the desktop's, or (its lines anti-aliased) a blend of
  // the background and a colour the desktop has within a pixel of it (shows).
  const matches = (x, y) => {
    const w = pixel(web, x, y);
    for (let dy = -1; dy <= 1; ++dy) {
      for (let dx = -1; dx <= 1; ++dx) {
        const [px, py] = [x + dx, y + dy];
        if (px < 0 || py < 0 || px >= WIDTH || py >= HEIGHT) continue;
        const d = pixel(desktop, px, py);
        if ((dx === 0 && dy === 0 && close(d, w)) || close(w, C.background) && close(pixel(desktop, x, y), d) ||
            shows(w, d) || shows(d, w)) return true;
      }
    }
    return false;
  };
  let differ = 0;
  const where = [];
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      if (!matches(x, y)) {
        ++differ;
        if (where.length < 10) where.push(`(${x}, ${y}) desktop ${pixel(desktop, x, y)} browser ${pixel(web, x, y)}`);
      }
    }
  }
  const share = 1 - differ / (WIDTH * HEIGHT);
  console.log(`# desktop and browser: ${differ} of ${WIDTH * HEIGHT} pixels differ (${(100 * share).toFixed(3)}% the same); ` +
              `pictures in ${OUT_DIR}` + (where.length ? `; first at ${where.join("; ")}` : ""));
  assert.ok(share >= 0.995, `only ${(100 * share).toFixed(3)}% of the pixels are the same`);

  // Every dot, polygon vertex and curve sample where the desktop has it, the browser has too.
  const points = sequence.points;
  // The polygon where only it runs: the middle of each edge, away from the curve.
  const curve = hermiteCurve(points);
  const edgeMiddles = points.slice(1).map((q, i) => [(points[i][0] + q[0]) / 2, (points[i][1] + q[1]) / 2])
    .filter((m) => Math.min(...curve.map((c) => Math.hypot(c[0] - m[0], c[1] - m[1]))) > 4);
  assert.ok(edgeMiddles.length >= 2, "test set-up: too few places to look at the polygon");
  const places = [...points.map((p) => [p, C.point]),
                  ...edgeMiddles.map((p) => [p, C.polygon]),
                  ...curveOnly(points, curve).map((p) => [p, C.curve])];
  const onDesktop = places.filter(([p, colour]) => anyOf(desktop, p[0], p[1], 1, colour));
  assert.ok(onDesktop.length >= places.length - 2, "the desktop picture lacks what it should show");
  // (A dot within three pixels of its place: the curve, anti-aliased, crosses its middle.)
  const missing = onDesktop.filter(([p, colour]) => !anyOf(web, p[0], p[1], colour === C.point ? 3 : 1, colour));
  assert.deepEqual(missing.map(([p]) => p.map(Math.round)), [], "places the desktop draws and the browser does not");
});

test("the log keeps its last lines, newest last", async () => {
  const kept = await page.evaluate(() => window.splinePage.logLines);
  assert.ok(kept > 0, "the page says how many lines its log keeps");
  const printed = kept + 100;
  await page.evaluate((n) => { for (let i = 0; i < n; ++i) window.Module.print(`( ${i} )`); }, printed);
  const lines = await logLines();
  assert.equal(lines.length, kept);
  assert.equal(lines[0], `( ${printed - kept} )`);
  assert.equal(lines[kept - 1], `( ${printed - 1} )`);
  consoleMessages = consoleMessages.filter((m) => !/^\( \d+ \)$/.test(m.text));  // this test's own lines
});

// Lines are anti-aliased: down each column a diagonal of the polygon crosses, the line's edge
// is a blend of its colour and the background (a pixel neither, but on the way from one to the
// other), as an aliased line never has; and the line is there.
test("lines are anti-aliased: a diagonal's edges blend into the background", async () => {
  const [a, b] = [[100, 100], [500, 400]];
  await placePoints([a, b]);
  const png = await picture();
  const columns = [];
  for (let x = 180; x <= 420; x += 20) {
    const y = a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]);
    const column = [];
    for (let dy = -3; dy <= 3; ++dy) column.push(pixel(png, x, Math.round(y) + dy));
    columns.push({ x, line: column.some((c) => shows(c, C.polygon)),
                   blended: column.some((c) => !close(c, C.background) && !close(c, C.polygon) &&
                                               blendOf(c, C.polygon) > 0.05 && blendOf(c, C.polygon) < 0.95) });
  }
  assert.deepEqual(columns.filter((c) => !c.line).map((c) => c.x), [], "the line is drawn in every column");
  assert.deepEqual(columns.filter((c) => !c.blended).map((c) => c.x), [], "every column has a blended pixel at the line's edge");
});

test("on a high-density screen the canvas keeps its size and draws at the pointer", async () => {
  await page.setViewport({ width: 800, height: 800, deviceScaleFactor: 2 });
  await page.reload();
  await waitFor(() => page.evaluate(() => Boolean(window.splinePage && window.splinePage.frames() > 0)),
                "the first frame is presented");
  const sizes = await page.$eval("#canvas", (c) => [c.width, c.height, c.getBoundingClientRect().width, c.getBoundingClientRect().height]);
  assert.deepEqual(sizes, [2 * WIDTH, 2 * HEIGHT, WIDTH, HEIGHT], "backing store twice the CSS size");
  await click(200, 160);
  await click(400, 300);
  // The screenshot has two device pixels to a CSS pixel: the dots at twice the place, twice the size.
  await waitFor(async () => {
    const png = PNG.sync.read(await page.screenshot({ clip: { x: origin[0], y: origin[1], width: WIDTH, height: HEIGHT } }));
    const count = (x, y) => {
      let n = 0;
      for (let dy = -10; dy < 10; ++dy) for (let dx = -10; dx < 10; ++dx) n += close(pixel(png, 2 * x + dx, 2 * y + dy), C.point) ? 1 : 0;
      return n;
    };
    return (png.width === 2 * WIDTH && count(200, 160) >= 4 * DOT_SHOWN && count(400, 300) >= 4 * DOT_SHOWN) ||
      `${png.width} wide, ${count(200, 160)} and ${count(400, 300)} dot pixels`;
  }, "both dots drawn where they were clicked, crisp at the screen's density");
});
