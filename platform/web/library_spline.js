// The calls of the browser build's toolkit that need the runtime's own objects: making the
// WebGL context through Browser (so the OpenGL emulation sets itself up on it), and drawing
// the program's batches with WebGL itself, with the matrices and point size the emulation
// keeps.
mergeInto(LibraryManager.library, {
  spline_page_create_context__deps: ['$Browser'],
  spline_page_create_context: function (width, height) {
    window.splinePage.sizeCanvas(width, height);
    // Opaque, as the desktop's frames are, and multisampled: the edges of the lines (drawn as
    // thin rectangles) and of the fills are smooth.
    Browser.createContext(Module.canvas, true, true,
                          {antialias: true, alpha: false, depth: false, stencil: false,
                           preserveDrawingBuffer: false});
  },
  // One draw of the program's (platform/web/batches.cpp): `count` vertices at `pointer`, each
  // `stride` bytes, a place (two floats) and a colour (four bytes, `colourAt` bytes in), in a buffer of their own (`slot`, kept
  // from frame to frame, sent only when `send` says they changed) or in the stream buffer
  // (slot -1, sent every time). The shader is the fixed pipeline's as the program uses it:
  // the projection and model-view matrices, the point size, the vertex's colour. The draws of
  // one frame share their setting up; spline_page_draws_done leaves the emulation's state as
  // it expects it (no buffer bound, no arrays on, its own program bound again before it next
  // draws).
  spline_page_draw__deps: ['$GLImmediate', '$GLEmulation'],
  spline_page_draw: function (primitive, pointer, count, stride, colourAt, slot, send) {
    const gl = GLctx;
    let d = Module.splineDraw;
    if (!d || d.gl !== gl) {
      const shader = (type, text) => {
        const s = gl.createShader(type);
        gl.shaderSource(s, text);
        gl.compileShader(s);
        return s;
      };
      const program = gl.createProgram();
      gl.attachShader(program, shader(gl.VERTEX_SHADER,
        'attribute vec2 place; attribute vec4 colour; varying vec4 c;' +
        'uniform mat4 projection; uniform mat4 modelView; uniform float pointSize;' +
        'void main() { gl_Position = projection * (modelView * vec4(place, 0.0, 1.0));' +
        ' gl_PointSize = pointSize; c = colour; }'));
      gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
        'precision mediump float; varying vec4 c; void main() { gl_FragColor = c; }'));
      gl.linkProgram(program);
      d = Module.splineDraw = {
        gl, program, stream: gl.createBuffer(), kept: [], versions: [-1, -1], pointSize: -1,
        active: false, bound: null,
        places: gl.getAttribLocation(program, 'place'),
        colours: gl.getAttribLocation(program, 'colour'),
        matrices: [gl.getUniformLocation(program, 'modelView'), gl.getUniformLocation(program, 'projection')],
        pointSizeAt: gl.getUniformLocation(program, 'pointSize'),
      };
    }
    if (!d.active) {
      d.active = true;
      gl.useProgram(d.program);
      GLImmediate.fixedFunctionProgram = 0;
      gl.enableVertexAttribArray(d.places);
      gl.enableVertexAttribArray(d.colours);
    }
    for (let m = 0; m < 2; ++m) {
      if (d.versions[m] !== GLImmediate.matrixVersion[m]) {
        d.versions[m] = GLImmediate.matrixVersion[m];
        gl.uniformMatrix4fv(d.matrices[m], false, GLImmediate.matrix[m]);
      }
    }
    if (d.pointSize !== GLEmulation.pointSize) {
      d.pointSize = GLEmulation.pointSize;
      gl.uniform1f(d.pointSizeAt, d.pointSize);
    }
    const buffer = slot < 0 ? d.stream : (d.kept[slot] || (d.kept[slot] = gl.createBuffer()));
    if (buffer !== d.bound) {
      d.bound = buffer;
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      gl.vertexAttribPointer(d.places, 2, gl.FLOAT, false, stride, 0);
      gl.vertexAttribPointer(d.colours, 4, gl.UNSIGNED_BYTE, true, stride, colourAt);
    }
    if (send || slot < 0) {
      gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(pointer, pointer + count * stride), gl.DYNAMIC_DRAW);
    }
    gl.drawArrays(primitive, 0, count);
  },
  spline_page_draws_done: function () {
    const d = Module.splineDraw;
    if (d && d.active) {
      d.active = false;
      d.bound = null;
      d.gl.disableVertexAttribArray(d.places);
      d.gl.disableVertexAttribArray(d.colours);
      d.gl.bindBuffer(d.gl.ARRAY_BUFFER, null);
    }
  },
});
