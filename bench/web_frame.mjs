// The heaviest frame in the browser: 100 points, the Hermite curve, one point picked, drawn
// by the program's own frame in headless Chromium (WebGL in software) and finished each time,
// beside its floor: the same picture drawn on a canvas of the same kind and size from one
// vertex buffer filled once, one draw call for each of the program's, with the program's
// vertices, shader and uniforms as WebGL received them. The two pictures are compared pixel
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

// In the page, before the program draws what is measured: watches the program's WebGL context,
// keeping what each array buffer was last filled with and the uniforms last set, so that the
// floor can take a frame's draws exactly as WebGL received them (the lines already as the
// program's rectangles).
function watchContext() {
  const gl = window.Module.ctx;
  const watch = { contents: new Map(), uniforms: new Map(), layout: new Map(), bound: null, draws: null };
  const wrap = (name, before) => {
    const original = gl[name].bind(gl);
    gl[name] = (...args) => {
      before(...args);
      return original(...args);
    };
  };
  wrap("bindBuffer", (target, buffer) => {
    if (target === gl.ARRAY_BUFFER) {
      watch.bound = buffer;
    }
  });
  wrap("bufferData", (target, data) => {
    if (target === gl.ARRAY_BUFFER && watch.bound && ArrayBuffer.isView(data)) {
      watch.contents.set(watch.bound, new Uint8Array(data.buffer, data.byteOffset, data.byteLength).slice());
    }
  });
  wrap("clear", () => {
    if (watch.draws) {
      watch.draws = [];  // a frame starts: the draws kept are the last frame's
    }
  });
  wrap("vertexAttribPointer", (index, size, type, normalized, stride, offset) => {
    watch.layout.set(index, [size, type, normalized, stride, offset]);
  });
  wrap("uniform1f", (at, value) => watch.uniforms.set(at, [value]));
  wrap("uniformMatrix4fv", (at, transpose, value) => watch.uniforms.set(at, Array.from(value)));
  wrap("drawArrays", (mode, first, count) => {
    if (watch.draws) {
      watch.draws.push({ mode, first, count, data: watch.contents.get(watch.bound), uniforms: new Map(watch.uniforms) });
    }
  });
  window.splineWatch = watch;
}

// In the page: builds the floor from the program's own frame, its draws as WebGL received
// them (the vertices of all of them in one buffer filled here, once; one draw call each, with
// the program's own shader and uniforms), and keeps it as window.splineFloor with a way to time
// it and one to compare its picture with the program's.
function buildFloor() {
  const M = window.Module;
  const watch = window.splineWatch;
  const d = M.splineDraw;
  watch.draws = [];
  M._spline_web_time_frames(1);
  const draws = watch.draws;
  watch.draws = null;
  // The vertices' layout as the program gave it: a place and a colour in each, STRIDE bytes.
  const placeLayout = watch.layout.get(d.places);
  const colourLayout = watch.layout.get(d.colours);
  const STRIDE = placeLayout[3];
  let size = 0;
  for (const draw of draws) {
    if (!draw.data || draw.first !== 0 || draw.data.length < draw.count * STRIDE) {
      throw new Error("a draw's vertices were not seen as they were sent");
    }
    size += draw.count * STRIDE;
  }
  const data = new Uint8Array(size);
  let vertices = 0;
  for (const draw of draws) {
    data.set(draw.data.subarray(0, draw.count * STRIDE), vertices * STRIDE);
    draw.first = vertices;
    vertices += draw.count;
  }
  const program = M.canvas;
  const canvas = document.createElement("canvas");
  canvas.width = program.width;
  canvas.height = program.height;
  document.body.appendChild(canvas);
  // As the program's context: opaque and multisampled.
  const gl = canvas.getContext("webgl", { antialias: true, alpha: false, depth: false, stencil: false,
                                          preserveDrawingBuffer: false });
  const shader = (type, text) => {
    const s = gl.createShader(type);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    return s;
  };
  // The program's own shaders, their source read from its context, so that every vertex lands
  // where the program's does, to the last bit.
  const prog = gl.createProgram();
  for (const theirs of M.ctx.getAttachedShaders(d.program)) {
    gl.attachShader(prog, shader(M.ctx.getShaderParameter(theirs, M.ctx.SHADER_TYPE), M.ctx.getShaderSource(theirs)));
  }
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
  gl.vertexAttribPointer(place, ...placeLayout);
  gl.vertexAttribPointer(colour, ...colourLayout);
  // The program's uniforms for each draw, set here only where they change.
  const locations = [[d.matrices[0], gl.getUniformLocation(prog, "modelView")],
                     [d.matrices[1], gl.getUniformLocation(prog, "projection")],
                     [d.pointSizeAt, gl.getUniformLocation(prog, "pointSize")]];
  const steps = draws.map((draw) => ({
    mode: draw.mode, first: draw.first, count: draw.count,
    uniforms: locations.map(([theirs, mine]) => [mine, draw.uniforms.get(theirs)]),
  }));
  gl.viewport(0, 0, canvas.width, canvas.height);
  const clear = M.ctx.getParameter(M.ctx.COLOR_CLEAR_VALUE);
  gl.clearColor(clear[0], clear[1], clear[2], 1);
  const pixel = new Uint8Array(4);
  const draw = () => {
    gl.clear(gl.COLOR_BUFFER_BIT);
    let last = [];
    for (const step of steps) {
      step.uniforms.forEach(([at, value], k) => {
        if (value !== undefined && value !== last[k]) {
          if (value.length === 16) {
            gl.uniformMatrix4fv(at, false, value);
          } else {
            gl.uniform1f(at, value[0]);
          }
        }
      });
      last = step.uniforms.map(([, value]) => value);
      gl.drawArrays(step.mode, step.first, step.count);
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
  return [steps.length, vertices];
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
  await page.evaluate(watchContext);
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
