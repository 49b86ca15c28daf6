// The two calls of the browser build's toolkit that need the runtime's own objects: making
// the WebGL context through Browser (so the OpenGL emulation sets itself up on it) and
// reading the current colour the emulation keeps for a raster position.
mergeInto(LibraryManager.library, {
  spline_page_create_context__deps: ['$Browser'],
  spline_page_create_context: function (width, height) {
    window.splinePage.sizeCanvas(width, height);
    // Aliased and opaque, as the desktop's frames are.
    Browser.createContext(Module.canvas, true, true,
                          {antialias: false, alpha: false, depth: false, stencil: false,
                           preserveDrawingBuffer: false});
  },
  // A raster position starts a run of text in the colour set outside a batch, as OpenGL's
  // raster position takes the current colour.
  spline_page_text_start__deps: ['$GLImmediate'],
  spline_page_text_start: function (x, y) {
    const c = GLImmediate.clientColor;
    window.splinePage.textStart(x, y, [c[0], c[1], c[2]]);
  },
});
