// The heaviest frame in the browser: 100 points, the Hermite curve, one point picked, drawn
// by the program's own frame in headless Chromium (WebGL in software) and finished each time,
// beside its floor: the same picture drawn on a canvas of the same size from vertex buffers
// filled once, one draw call per batch of the program's (batches of separate points, lines or
// triangles in a row are one batch). The two pictures are compared pixel
// for pixel first (a floor that drew something else would measure nothing); then rounds of
// each take turns. Prints one line per round for bench/summarize.py.
//
//   node bench/web_frame.mjs BUILD_WEB_DIR
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

import { serve } from "../scripts/serve.mjs";

// The browser test's own npm packages drive the browser here too.
const require = createRequire(path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "tests", "web", "package.json"));
const puppeteer = require("puppeteer-core");

const dir = path.resolve(process.argv[2] || "build-web");
const ROUNDS = 5;
const PAIRS = 30;  // blocks of each per round
const BLOCK = 10;  // frames per block

// In the page: builds the floor from the program's own frame, taken as numbers (one draw call
// per batch, the vertices of all of them in one buffer filled here, once), and keeps it as
// window.splineFloor with a way to time it and one to compare its picture with the program's.
function buildFloor() {
  const M = window.Module;
  const at0 = M._spline_web_frame_numbers() >> 2;
  const numbers = M.HEAPF32.slice(at0, at0 + M._spline_web_frame_numbers_size());
  if (numbers[3] !== 0) {
    throw new Error(`the frame has ${numbers[3]} texts, which the floor cannot draw`);
  }
  const program = M.canvas;
  const canvas = document.createElement("canvas");
  canvas.width = program.width;
  canvas.height = program.height;
  document.body.appendChild(canvas);
  const gl = canvas.getContext("webgl", { antialias: false, alpha: false, depth: false, stencil: false,
                                          preserveDrawingBuffer: false });
  const scale = window.splinePage.deviceScale();  // device pixels per pixel of the program's
  const QUADS = 7;  // which WebGL lacks: two triangles each, split as the program's are
  const vertices = [];
  const batches = [];
  for (let at = 4; at < numbers.length;) {
    let primitive = numbers[at];
    const size = numbers[at + 1];
    const count = numbers[at + 2];
    at += 3;
    const batch = [];
    for (let i = 0; i < count; ++i, at += 5) {
      batch.push(numbers.subarray(at, at + 5));
    }
    let order = batch;
    if (primitive === QUADS) {
      order = [];
      for (let q = 0; q + 3 < batch.length; q += 4) {
        order.push(batch[q], batch[q + 1], batch[q + 2], batch[q], batch[q + 2], batch[q + 3]);
      }
      primitive = gl.TRIANGLES;
    }
    // Batches of separate primitives one after another with the same point size are one draw
    // (the program's drawing does the same), their incomplete last primitives dropped.
    const group = { [gl.POINTS]: 1, [gl.LINES]: 2, [gl.TRIANGLES]: 3 }[primitive];
    if (group) {
      order = order.slice(0, order.length - order.length % group);
    }
    const last = batches[batches.length - 1];
    if (group && last && last.primitive === primitive && last.size === size * scale) {
      last.count += order.length;
    } else {
      batches.push({ primitive, size: size * scale, first: vertices.length, count: order.length });
    }
    vertices.push(...order);
  }
  // A vertex: its place as two floats, its colour as four bytes (each channel to the nearest
  // of 256 steps, as the program hands its colours to WebGL).
  const STRIDE = 12;
  const data = new ArrayBuffer(vertices.length * STRIDE);
  const places = new Float32Array(data);
  const colours = new Uint8Array(data);
  vertices.forEach((v, i) => {
    places[i * 3] = v[0];
    places[i * 3 + 1] = v[1];
    for (let k = 0; k < 3; ++k) {
      colours[i * STRIDE + 8 + k] = Math.round(Math.min(Math.max(v[2 + k], 0), 1) * 255);
    }
    colours[i * STRIDE + 11] = 255;
  });
  const shader = (type, text) => {
    const s = gl.createShader(type);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    return s;
  };
  const prog = gl.createProgram();
  gl.attachShader(prog, shader(gl.VERTEX_SHADER, `
    attribute vec2 place; attribute vec4 colour; uniform vec2 size; uniform float pointSize;
    varying vec4 c;
    void main() {
      gl_Position = vec4(place.x * 2.0 / size.x - 1.0, 1.0 - place.y * 2.0 / size.y, 0.0, 1.0);
      gl_PointSize = pointSize;
      c = colour;
    }`));
  gl.attachShader(prog, shader(gl.FRAGMENT_SHADER, `
    precision mediump float; varying vec4 c;
    void main() { gl_FragColor = c; }`));
  gl.linkProgram(prog);
  if (!gl.getProgramParameter(prog, gl.LINK_STATUS)) {
    throw new Error("the floor's shaders: " + gl.getProgramInfoLog(prog));
  }
  gl.useProgram(prog);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, data, gl.STATIC_DRAW);
  const place = gl.getAttribLocation(prog, "place");
  const colour = gl.getAttribLocation(prog, "colour");
  gl.enableVertexAttribArray(place);
  gl.enableVertexAttribArray(colour);
  gl.vertexAttribPointer(place, 2, gl.FLOAT, false, STRIDE, 0);
  gl.vertexAttribPointer(colour, 4, gl.UNSIGNED_BYTE, true, STRIDE, 8);
  gl.uniform2f(gl.getUniformLocation(prog, "size"), program.width / scale, program.height / scale);
  const pointSize = gl.getUniformLocation(prog, "pointSize");
  gl.viewport(0, 0, canvas.width, canvas.height);
  gl.clearColor(numbers[0], numbers[1], numbers[2], 1);
  const pixel = new Uint8Array(4);
  const draw = () => {
    gl.clear(gl.COLOR_BUFFER_BIT);
    for (const b of batches) {
      gl.uniform1f(pointSize, b.size);
      gl.drawArrays(b.primitive, b.first, b.count);
    }
  };
  const read = (g, c) => {
    const all = new Uint8Array(c.width * c.height * 4);
    g.readPixels(0, 0, c.width, c.height, g.RGBA, g.UNSIGNED_BYTE, all);
    return all;
  };
  window.splineFloor = {
    time(frames) {
      const start = performance.now();
      for (let i = 0; i < frames; ++i) {
        draw();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      }
      return (performance.now() - start) / frames;
    },
    // The pixels where the floor's picture and the program's, both drawn now, differ: how
    // many, and the first few as [x, y, program's colour, floor's colour].
    differing() {
      draw();
      const floor = read(gl, canvas);
      M._spline_web_time_frames(1);
      const mine = read(M.ctx, program);
      const first = [];
      let count = 0;
      for (let i = 0; i < mine.length; i += 4) {
        if (mine[i] !== floor[i] || mine[i + 1] !== floor[i + 1] || mine[i + 2] !== floor[i + 2]) {
          if (first.length < 5) {
            const p = i / 4;
            first.push([p % program.width, Math.floor(p / program.width), [...mine.slice(i, i + 3)], [...floor.slice(i, i + 3)]]);
          }
          ++count;
        }
      }
      return { count, first };
    },
  };
  return [batches.length, vertices.length];
}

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
  // 100 points on a 10 by 10 grid, far enough apart that no click picks an earlier point,
  // taken in a scattered order so that the curve crosses the window again and again: 99
  // pieces of 150 samples, 14,850 vertices.
  for (let i = 0; i < 100; ++i) {
    const cell = (i * 37) % 100;
    await page.mouse.click(left + 35 + (cell % 10) * 70, top + 25 + Math.floor(cell / 10) * 50);
  }
  await page.mouse.click(left + 380, top + 20, { button: "right" });
  const item = (await page.$$('[role="menu"] [role="menuitem"]'))[0];
  await item.click();
  await page.mouse.move(left + 35, top + 25);  // the first point picked
  const [batches, vertices] = await page.evaluate(buildFloor);
  const differing = await page.evaluate(() => window.splineFloor.differing());
  if (differing.count !== 0) {
    throw new Error(`the floor's picture differs from the program's in ${differing.count} pixels, ` +
                    `first [x, y, program, floor]: ${JSON.stringify(differing.first)}`);
  }
  // Each round: blocks of frames of the program's and of the floor's taking turns (which goes
  // first alternates), so that whatever else the machine does falls on both alike; the round's
  // times are the medians of its blocks.
  for (let round = 0; round < ROUNDS; ++round) {
    const [mine, floor] = await page.evaluate((pairs, frames) => {
      const program = [];
      const floor = [];
      for (let i = 0; i < pairs; ++i) {
        if (i % 2 === 0) {
          program.push(window.Module._spline_web_time_frames(frames));
          floor.push(window.splineFloor.time(frames));
        } else {
          floor.push(window.splineFloor.time(frames));
          program.push(window.Module._spline_web_time_frames(frames));
        }
      }
      const median = (list) => list.sort((a, b) => a - b)[Math.floor(list.length / 2)];
      return [median(program), median(floor)];
    }, PAIRS, BLOCK);
    console.log(`browser, heaviest frame: ${mine.toFixed(3)} ms per frame; floor (vertex buffers, ` +
                `${batches} draw calls, ${vertices} vertices, same picture): ${floor.toFixed(3)} ms ` +
                `(round ${round + 1} of ${ROUNDS}: medians of ${PAIRS} blocks of ${BLOCK} frames each)`);
  }
} finally {
  await browser.close();
  server.close();
}
